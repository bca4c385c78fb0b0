#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "EngineFixture.h"
#include "engine/platform/SettingsStore.h"

namespace {

// The payload is long so a kill often lands in the middle of writing it; it is derived from
// the counter, so a file mixing two states cannot pass the check.
std::string payloadFor(int counter) { return std::string(20000 + counter % 7, static_cast<char>('a' + counter % 26)); }

[[noreturn]] void flushForever(const std::string& directory, int start, int reportFd) {
    engine::SettingsStore store(directory);
    for (int counter = start;; ++counter) {
        store.setIntegerForKey("counter", counter);
        store.setStringForKey("payload", payloadFor(counter));
        if (!store.flush()) _exit(3);
        if (::write(reportFd, &counter, sizeof counter) != sizeof counter) _exit(4);
    }
}

// Reads every counter the child reported; the last one is the newest completed flush.
int drainReports(int fd, int lastReported) {
    int value = 0;
    while (::read(fd, &value, sizeof value) == sizeof value) lastReported = value;
    return lastReported;
}

TEST(SettingsStoreKill, AKilledWriterLeavesTheOldOrTheNewState) {
    testsupport::TempDir dir;
    std::mt19937 random(20240611u);
    int lastCompleted = -1;
    int nextStart = 0;

    for (int round = 0; round < 25; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            flushForever(dir.path().string(), nextStart, fds[1]);
        }
        ::close(fds[1]);

        // Let the child complete a few flushes, then kill it somewhere inside the next ones.
        const int flushesBeforeKill = std::uniform_int_distribution<int>(1, 4)(random);
        int value = 0;
        for (int seen = 0; seen < flushesBeforeKill; ++seen) {
            ASSERT_EQ(::read(fds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value));
            lastCompleted = value;
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;
        lastCompleted = drainReports(fds[0], lastCompleted);
        ::close(fds[0]);

        // The child finishes at most one flush after its last report.
        testsupport::LogCapture log;
        engine::SettingsStore reader(dir.path().string());
        const int counter = reader.getIntegerForKey("counter", -1);
        EXPECT_FALSE(log.containsSubstring("damaged")) << "round " << round;
        EXPECT_TRUE(counter == lastCompleted || counter == lastCompleted + 1)
            << "round " << round << ": file holds " << counter << ", last completed flush " << lastCompleted;
        EXPECT_EQ(reader.getStringForKey("payload"), payloadFor(counter)) << "round " << round;
        nextStart = counter + 1;
        lastCompleted = counter;
    }
}

}  // namespace
