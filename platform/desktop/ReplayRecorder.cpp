#include "ReplayRecorder.h"

#include <cstdio>

ReplayRecorder::ReplayRecorder(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {
    if (file_) std::fputs("# Grubbit input recording: FRAME down|move|up X Y, FRAME key CODE\n", file_.get());
}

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
    std::snprintf(buffer, sizeof buffer, "%ld %s %.9g %.9g", frame, verb, static_cast<double>(event.location.x),
                  static_cast<double>(event.location.y));
    return buffer;
}

void ReplayRecorder::record(long frame, const InputEvent& event) {
    if (!file_) return;
    const std::string line = formatLine(frame, event);
    if (line.empty()) return;
    std::fputs(line.c_str(), file_.get());
    std::fputc('\n', file_.get());
    std::fflush(file_.get());
}
