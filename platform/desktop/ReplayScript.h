#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "InputEvent.h"

/// A replay script: one event a line, "FRAME down X Y", "FRAME move X Y", "FRAME up X Y",
/// "FRAME key CODE" (an engine key code, pressed and released), "FRAME screenshot PATH";
/// X and Y in design points (y up); blank lines and '#' comments ignored. Events of a frame
/// are fed, in file order, before that frame (counted from 0) runs.
class ReplayScript {
public:
    /// The script in `text`, or nothing with `error` naming the first bad line by number.
    static std::optional<ReplayScript> parse(const std::string& text, std::string* error);
    /// Reads and parses a regular file of at most kLargestFile bytes; `error` names the file
    /// and the line. Frames must not go backwards from one line to the next.
    static std::optional<ReplayScript> load(const std::string& path, std::string* error);

    /// Events for `frame`, in script order (key lines give a press and a release).
    std::vector<InputEvent> eventsForFrame(long frame) const;
    /// The last frame with an event, or -1 for an empty script.
    long lastFrame() const { return frames_.empty() ? -1 : frames_.rbegin()->first; }

    static constexpr unsigned long long kLargestFile = 64ull * 1024 * 1024;

private:
    std::map<long, std::vector<InputEvent>> frames_;
};
