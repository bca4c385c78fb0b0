#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "InputEvent.h"

/// Writes the player's input in the replay format, one line per event as it happens, so a
/// session cut short still leaves every line before the cut.
class ReplayRecorder {
public:
    /// Opens (truncates) `path`; check `isOpen`.
    explicit ReplayRecorder(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }

    /// Writes `event` for `frame`. Key releases are left out: a replayed key line is a press
    /// and a release.
    void record(long frame, const InputEvent& event);

    /// One line of the replay format for `event` ("12 down 960 540"), empty for releases.
    static std::string formatLine(long frame, const InputEvent& event);

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
};
