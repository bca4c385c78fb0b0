#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

/// A temporary directory removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    /// Writes `content` to `relative` (creating folders) and returns the full path.
    std::filesystem::path write(const std::string& relative, const std::string& content) const;

private:
    std::filesystem::path path_;
};

/// Collects every log line while it lives (and keeps them off stderr). Error lines still go to
/// the error-log check: capturing one does not declare it (`expectErrorLog`).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    /// The level of each line, in the same order.
    const std::vector<engine::LogLevel>& levels() const { return levels_; }
    bool contains(const std::string& line) const;
    bool containsSubstring(const std::string& text) const;
    void clear() {
        lines_.clear();
        levels_.clear();
    }

private:
    std::vector<std::string> lines_;
    std::vector<engine::LogLevel> levels_;
    int listenerId_;
};

/// Puts the engine's shared instances back to a fresh start: releases what was autoreleased,
/// tears down the director (and with it the running scene), empties the texture and
/// sprite-frame caches, closes the audio engine, drops the settings store (the next use reads
/// its file from the writable directory then in force) and forgets the Java bridge's methods
/// and backend. Search paths and the writable path stay (see SearchPathScope). Every fixture
/// that needs a clean engine calls this rather than destroying instances one by one.
void resetSingletons();

/// Gives each test a fresh engine (`resetSingletons` before and after) and a director with a
/// fixed 1920x1080 pixel fallback and no surface, so objects never leak from one test into the
/// next.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs `frames` frames of `dt` seconds each (1/60 s by default) through the director.
    void runFrames(int frames, float dt = 1.0f / 60.0f);
    /// Releases everything autoreleased so far.
    void drainPool();
};

}  // namespace testsupport
