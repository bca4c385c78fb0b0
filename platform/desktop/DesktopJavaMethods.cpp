#include "DesktopJavaMethods.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "core/Application.h"
#include "core/Director.h"
#include "core/Log.h"
#include "event/EventDispatcher.h"
#include "platform/JavaBridge.h"

extern char** environ;

#ifndef GRUBBIT_MAIN_ACTIVITY_CLASS_PATH
#error "GRUBBIT_MAIN_ACTIVITY_CLASS_PATH comes from the toolkit's build settings"
#endif

namespace {

constexpr const char* kUrlOpenerClass = "com/vantrel/UrlOpener";
constexpr const char* kStringArgument = "(Ljava/lang/String;)V";
constexpr const char* kNoArguments = "()V";

// Browsers we started; reaped as they finish so none lingers as a zombie.
std::vector<pid_t>& launchedBrowsers() {
    static std::vector<pid_t> pids;
    return pids;
}

/// Reaps the finished ones; true when one of them ended with a failure.
bool reapFinishedBrowsers() {
    auto& pids = launchedBrowsers();
    bool failed = false;
    pids.erase(std::remove_if(pids.begin(), pids.end(),
                              [&failed](pid_t pid) {
                                  int status = 0;
                                  const pid_t done = ::waitpid(pid, &status, WNOHANG);
                                  if (done == 0) return false;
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

bool startsWithIgnoringCase(const std::string& text, const char* prefix) {
    const std::size_t length = std::strlen(prefix);
    if (text.size() < length) return false;
    for (std::size_t i = 0; i < length; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

const char* DesktopJavaMethods::mainActivityClassPath() { return GRUBBIT_MAIN_ACTIVITY_CLASS_PATH; }

bool DesktopJavaMethods::isOpenableUrl(const std::string& url) {
    const bool web = (startsWithIgnoringCase(url, "http://") && url.size() > 7) ||
                     (startsWithIgnoringCase(url, "https://") && url.size() > 8);
    if (!web) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

void DesktopJavaMethods::reportLinkFailed() {
    if (engine::Director* director = engine::Director::getExistingInstance()) {
        director->getEventDispatcher().dispatchCustomEvent(engine::Application::LINK_FAILED_EVENT);
    }
}

void DesktopJavaMethods::reportFailedLaunches() {
    if (launchedBrowsers().empty()) return;
    if (reapFinishedBrowsers()) reportLinkFailed();
}

bool DesktopJavaMethods::launchInBrowser(const std::string& url) {
    reportFailedLaunches();
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int failed = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (failed != 0) {
        engine::logMessage(engine::LogLevel::Error, "openWebURL: cannot start xdg-open: %s", std::strerror(failed));
        return false;
    }
    launchedBrowsers().push_back(pid);
    return true;
}

void DesktopJavaMethods::registerAll(UrlLauncher launcher) {
    engine::JavaBridge::registerStaticMethod(
        kUrlOpenerClass, "openWebURL", kStringArgument, [launcher](const std::vector<std::string>& args) {
            if (args.size() != 1) {
                engine::logMessage(engine::LogLevel::Error, "openWebURL: expected one URL, got %zu arguments",
                                   args.size());
                return;
            }
            const std::string& url = args.front();
            if (!isOpenableUrl(url)) {
                engine::logMessage(engine::LogLevel::Warning,
                                   "openWebURL: refused \"%s\": only http and https links are opened", url.c_str());
                reportLinkFailed();
                return;
            }
            engine::log("openWebURL: opening %s", url.c_str());
            if (launcher && !launcher(url)) reportLinkFailed();
        });
    for (const char* method : {"hideAd", "showAd", "showInterstitialAd"}) {
        engine::JavaBridge::registerStaticMethod(mainActivityClassPath(), method, kNoArguments,
                                                 [](const std::vector<std::string>&) {});
    }
}
