#include "ReplayScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "event/KeyCode.h"

namespace {

template <typename T>
bool number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    if constexpr (std::is_floating_point_v<T>) {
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
    while (std::getline(in, line)) {
        ++lineNumber;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        long frame = 0;
        if (!number(w[0], frame) || frame < 0) return fail("\"" + w[0] + "\" is not a frame number (0 or more)");
        if (w.size() < 2) return fail("an event is missing after the frame number");
        const std::string& verb = w[1];
        InputEvent event;
        if (verb == "down" || verb == "move" || verb == "up") {
            if (w.size() != 4) return fail(verb + " needs X and Y in design points");
            if (!number(w[2], event.location.x) || !number(w[3], event.location.y)) {
                return fail("\"" + w[2] + " " + w[3] + "\" are not two numbers");
            }
            event.kind = verb == "down" ? InputEvent::Kind::TouchDown
                         : verb == "move" ? InputEvent::Kind::TouchMove
                                          : InputEvent::Kind::TouchUp;
            script.frames_[frame].push_back(event);
        } else if (verb == "key") {
            if (w.size() != 3 || !number(w[2], event.keyCode) || event.keyCode < 0) {
                return fail("key needs one engine key code, e.g. 6 for Back or 18 for Menu");
            }
            event.kind = InputEvent::Kind::KeyPress;
            script.frames_[frame].push_back(event);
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
            return fail("unknown event \"" + verb + "\" (down, move, up, key, window or screenshot)");
        }
    }
    return script;
}

std::optional<ReplayScript> ReplayScript::load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error != nullptr) *error = path + ": cannot be opened";
        return std::nullopt;
    }
    std::stringstream content;
    content << in.rdbuf();
    std::string lineError;
    std::optional<ReplayScript> script = parse(content.str(), &lineError);
    if (!script && error != nullptr) *error = path + ": " + lineError;
    return script;
}

std::vector<InputEvent> ReplayScript::eventsForFrame(long frame) const {
    const auto it = frames_.find(frame);
    return it == frames_.end() ? std::vector<InputEvent>{} : it->second;
}
