/*
 * Writes input events to a text file as they happen, one line each, starting with the frame
 * number. The constructor opens the file and writes a header, then each recorded event is
 * formatted and flushed. The first error is kept in error_ and stops further writing, and closing
 * the file gives the final verdict on the whole recording.
 */
#include "ReplayRecorder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"

// Mode "w" empties an existing file. If opening fails, file_ stays null, so recording does nothing
// and finish() returns false.
ReplayRecorder::ReplayRecorder(const std::string& path) : path_(path), file_(std::fopen(path.c_str(), "w")) {
    if (!file_) {
        error_ = std::strerror(errno);
        return;
    }
    write("# Grubbit input recording: FRAME down|move|up X Y, FRAME key CODE\n");
}

ReplayRecorder::~ReplayRecorder() { finish(); }

void ReplayRecorder::write(const std::string& text) {
    if (!file_ || !error_.empty()) return;
    // Flushed at once, so that a session cut short still leaves every line before the cut,
    // and a full disk shows at the line it refused, not at the end.
    if (std::fputs(text.c_str(), file_.get()) == EOF || std::fflush(file_.get()) != 0) {
        error_ = std::strerror(errno);
        engine::logMessage(engine::LogLevel::Error, "Cannot write the recording %s: %s; recording stopped",
                           path_.c_str(), error_.c_str());
    }
}

bool ReplayRecorder::finish() {
    if (!file_) return error_.empty();
    // Ownership is released before fclose so the file is not closed twice. A second call, such as
    // the destructor's, finds no file and returns the same verdict.
    std::FILE* file = file_.release();
    if (std::fclose(file) != 0 && error_.empty()) {
        error_ = std::strerror(errno);
        engine::logMessage(engine::LogLevel::Error, "Cannot write the recording %s: %s", path_.c_str(), error_.c_str());
    }
    return error_.empty();
}

// A TouchDown at (100.5, 40) in frame 120 gives "120 down 100.5 40". A key release gives an empty
// string, which record() skips.
std::string ReplayRecorder::formatLine(long frame, const InputEvent& event) {
    char buffer[128];
    const char* verb = nullptr;
    switch (event.kind) {
        case InputEvent::Kind::TouchDown: verb = "down"; break;
        case InputEvent::Kind::TouchMove: verb = "move"; break;
        case InputEvent::Kind::TouchUp: verb = "up"; break;
        case InputEvent::Kind::KeyPress:
            std::snprintf(buffer, sizeof buffer, "%ld key %d", frame, event.keyCode);
            return buffer;
        case InputEvent::Kind::KeyRelease: return {};
        // Built as a string because a path may be longer than the buffer.
        case InputEvent::Kind::Screenshot: return std::to_string(frame) + " screenshot " + event.path;
        case InputEvent::Kind::Window: {
            const char* change = "minimise";
            switch (event.window) {
                case InputEvent::WindowChange::Minimise: break;
                case InputEvent::WindowChange::Restore: change = "restore"; break;
                case InputEvent::WindowChange::FocusLost: change = "focus-lost"; break;
                case InputEvent::WindowChange::ToggleFullscreen: change = "fullscreen"; break;
            }
            return std::to_string(frame) + " window " + change;
        }
    }
    // Only the touch kinds get here, so verb is set. Nine significant digits are enough to read a
    // 32-bit float back exactly.
    std::snprintf(buffer, sizeof buffer, "%ld %s %.9g %.9g", frame, verb, static_cast<double>(event.location.x),
                  static_cast<double>(event.location.y));
    return buffer;
}

void ReplayRecorder::record(long frame, const InputEvent& event) {
    if (!file_) return;
    const std::string line = formatLine(frame, event);
    if (line.empty()) return;
    write(line + "\n");
}
