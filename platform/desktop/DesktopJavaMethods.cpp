/*
 * Opens links by spawning one xdg-open process per URL and learns later, without blocking, how it
 * ended. A launch adds the child's pid to a process-wide list; each later launch or poll drops the
 * finished children from it and reports failures. The list has no lock, so launches and polls must
 * stay on one thread.
 */
#include "DesktopJavaMethods.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "JavaMethodStandIns.h"
#include "engine/core/Log.h"

extern char** environ;

namespace {

// Browsers we started; reaped as they finish so none lingers as a zombie.
std::vector<pid_t>& launchedBrowsers() {
    static std::vector<pid_t> pids;
    return pids;
}

/// Reaps the finished ones; true when one of them ended with a failure.
bool reapFinishedBrowsers() {
    auto& pids = launchedBrowsers();
    bool failed = false;
    // remove_if tests each pid exactly once, which matters because a successful waitpid consumes
    // the child's status.
    pids.erase(std::remove_if(pids.begin(), pids.end(),
                              [&failed](pid_t pid) {
                                  int status = 0;
                                  const pid_t done = ::waitpid(pid, &status, WNOHANG);
                                  if (done == 0) return false;
                                  // A waitpid error (-1) also drops the pid, but does not count as
                                  // a failed launch. A child killed by a signal does count, logged
                                  // as status -1.
                                  if (done == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
                                      engine::logMessage(engine::LogLevel::Warning,
                                                         "openWebURL: xdg-open could not show the page (status %d)",
                                                         WIFEXITED(status) ? WEXITSTATUS(status) : -1);
                                      failed = true;
                                  }
                                  return true;
                              }),
               pids.end());
    return failed;
}

}  // namespace

void DesktopJavaMethods::registerAll() { JavaMethodStandIns::registerAll(launchInBrowser); }

void DesktopJavaMethods::reportFailedLaunches() {
    if (launchedBrowsers().empty()) return;
    // Several failures found in one pass raise a single report.
    if (reapFinishedBrowsers()) JavaMethodStandIns::reportLinkFailed();
}

bool DesktopJavaMethods::launchInBrowser(const std::string& url) {
    reportFailedLaunches();
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so strerror gets that and not errno.
    const int failed = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (failed != 0) {
        engine::logMessage(engine::LogLevel::Error, "openWebURL: cannot start xdg-open: %s", std::strerror(failed));
        return false;
    }
    launchedBrowsers().push_back(pid);
    return true;
}
