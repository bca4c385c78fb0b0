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
    /// Closes the file (see `finish`).
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;
    bool isOpen() const { return file_ != nullptr; }
    /// Why the file could not be opened or written ("No space left on device"); empty while
    /// every line has gone to it.
    const std::string& getError() const { return error_; }

    /// Writes `event` for `frame`. Key releases are left out: a replayed key line is a press
    /// and a release.
    /// A line that cannot be written is logged once and stops the recording.
    void record(long frame, const InputEvent& event);
    /// Closes the file; true when every line reached it and the close succeeded (logged
    /// otherwise). Later calls answer the same.
    bool finish();

    /// One line of the replay format for `event` ("12 down 960 540"), empty for releases.
    static std::string formatLine(long frame, const InputEvent& event);

private:
    void write(const std::string& text);

    std::string path_;
    std::string error_;
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
};
