/*
 * Turns replay text into a map from frame number to that frame's input events, and hands them out
 * one frame at a time. `load` reads the file whole, then gives its text to `parse`, which goes
 * line by line and stops at the first bad one. Either the whole script comes back or nothing does,
 * so a caller never plays half a script. `parse` adds a frame to the map only together with an
 * event, which is what lets `lastFrame` rely on the map's highest key.
 */
#include "ReplayScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>

#include "QuotedInput.h"
#include "engine/event/KeyCode.h"

namespace {

// Succeeds only when the whole word is one number: "12" passes, while "12x", "+5" and the empty
// word fail. `out` may have changed even on failure, as "12x" leaves 12 in it.
template <typename T>
bool number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars also reads "inf" and "nan" as floating-point values, which are no use as a
        // position.
        if (!std::isfinite(out)) return false;
    }
    return !text.empty() && ec == std::errc() && ptr == end;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> result;
    std::istringstream in(line);
    std::string word;
    while (in >> word) result.push_back(word);
    return result;
}

}  // namespace

std::optional<ReplayScript> ReplayScript::parse(const std::string& text, std::string* error) {
    ReplayScript script;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const std::string& message) -> std::optional<ReplayScript> {
        if (error != nullptr) *error = "line " + std::to_string(lineNumber) + ": " + message;
        return std::nullopt;
    };
    long previousFrame = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so the number in an error matches the one an
        // editor shows.
        ++lineNumber;
        // The cut comes before the split into words, so a '#' inside a word ends it too: "5
        // screenshot a#b.png" gives the path "a".
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        long frame = 0;
        // A number too large for a long fails here as well, since from_chars reports it as out of
        // range.
        if (!number(w[0], frame) || frame < 0) return fail(quotedInput(w[0]) + " is not a frame number (0 or more)");
        // Events are fed as the frames go by: a line for an earlier frame could never happen.
        if (frame < previousFrame) {
            return fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(previousFrame) +
                        " (frames must not go backwards)");
        }
        previousFrame = frame;
        if (w.size() < 2) return fail("an event is missing after the frame number");
        const std::string& verb = w[1];
        InputEvent event;
        if (verb == "down" || verb == "move" || verb == "up") {
            if (w.size() != 4) return fail(verb + " needs X and Y in design points");
            if (!number(w[2], event.location.x) || !number(w[3], event.location.y)) {
                return fail(quotedInput(w[2] + " " + w[3]) + " are not two numbers");
            }
            event.kind = verb == "down"   ? InputEvent::Kind::TouchDown
                         : verb == "move" ? InputEvent::Kind::TouchMove
                                          : InputEvent::Kind::TouchUp;
            script.frames_[frame].push_back(event);
        } else if (verb == "key") {
            if (w.size() != 3 || !number(w[2], event.keyCode) || event.keyCode < 0) {
                return fail("key needs one engine key code, e.g. 6 for Back or 18 for Menu");
            }
            event.kind = InputEvent::Kind::KeyPress;
            script.frames_[frame].push_back(event);
            // The press is already stored as a copy, so changing `event` gives a release with the
            // same key code and leaves the press alone.
            event.kind = InputEvent::Kind::KeyRelease;
            script.frames_[frame].push_back(event);
        } else if (verb == "screenshot") {
            if (w.size() != 3) return fail("screenshot needs one file path (without spaces)");
            event.kind = InputEvent::Kind::Screenshot;
            event.path = w[2];
            script.frames_[frame].push_back(event);
        } else if (verb == "window") {
            static constexpr const char* USAGE = "window needs minimise, restore, focus-lost or fullscreen";
            if (w.size() != 3) return fail(USAGE);
            event.kind = InputEvent::Kind::Window;
            if (w[2] == "minimise") event.window = InputEvent::WindowChange::Minimise;
            else if (w[2] == "restore") event.window = InputEvent::WindowChange::Restore;
            else if (w[2] == "focus-lost") event.window = InputEvent::WindowChange::FocusLost;
            else if (w[2] == "fullscreen") event.window = InputEvent::WindowChange::ToggleFullscreen;
            else return fail(USAGE);
            script.frames_[frame].push_back(event);
        } else {
            return fail("unknown event " + quotedInput(verb) + " (down, move, up, key, window or screenshot)");
        }
    }
    return script;
}

std::optional<ReplayScript> ReplayScript::load(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& message) -> std::optional<ReplayScript> {
        if (error != nullptr) *error = path + ": " + message;
        return std::nullopt;
    };
    // Only a regular file is read, with checked calls: a directory or a device given by
    // mistake is refused, not taken for an empty script or read for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // With O_NONBLOCK a named pipe opens at once instead of waiting for a writer, and the
    // regular-file test below then refuses it.
    if (fd < 0) return fail(std::string("cannot be opened: ") + std::strerror(errno));
    // Closes the descriptor on every return below, failures included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0) return fail(std::string("cannot be examined: ") + std::strerror(errno));
    if (S_ISDIR(status.st_mode)) return fail("is a directory, not a replay file");
    if (!S_ISREG(status.st_mode)) return fail("is not a regular file");
    if (static_cast<unsigned long long>(status.st_size) > kLargestFile) {
        return fail("is larger than 64 MB (" + std::to_string(status.st_size) + " bytes)");
    }
    std::string content(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t filled = 0;
    // One read may give fewer bytes than asked for, so the loop goes on from `filled` until the
    // size seen by fstat is reached.
    while (filled < content.size()) {
        const ssize_t got = ::read(fd, content.data() + filled, content.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
        // The file has become shorter since fstat; the resize below drops the zero bytes left at
        // the end, which `parse` would otherwise take as text.
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    content.resize(filled);
    std::string lineError;
    std::optional<ReplayScript> script = parse(content, &lineError);
    if (!script) return fail(lineError);
    return script;
}

std::vector<InputEvent> ReplayScript::eventsForFrame(long frame) const {
    const auto it = frames_.find(frame);
    return it == frames_.end() ? std::vector<InputEvent>{} : it->second;
}
