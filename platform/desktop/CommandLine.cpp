#include "CommandLine.h"

#include <charconv>
#include <limits>

#include "QuotedInput.h"

namespace {

template <typename T>
bool parseNumber(const std::string& text, T& out) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

bool parseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return parseNumber(text.substr(0, x), width) && parseNumber(text.substr(x + 1), height) && width >= 64 &&
           height >= 64 && width <= 16384 && height <= 16384;
}

}  // namespace

std::optional<DesktopOptions> CommandLine::parse(const std::vector<std::string>& args, std::string* error) {
    DesktopOptions options;
    auto fail = [error](const std::string& message) -> std::optional<DesktopOptions> {
        if (error != nullptr) *error = message;
        return std::nullopt;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Flags that take a value accept it as the next argument or after '='.
        std::string value;
        std::string name = flag;
        bool inlineValue = false;
        if (const auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = flag.substr(0, eq);
            value = flag.substr(eq + 1);
            inlineValue = true;
        }
        auto takeValue = [&](std::string& out) -> bool {
            if (inlineValue) {
                out = value;
                return true;
            }
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        auto needsValue = [&](const std::string& what) { return fail(name + " needs " + what); };

        if (name == "--help" || name == "-h") {
            if (inlineValue) return fail(name + " takes no value");
            options.showHelp = true;
        } else if (name == "--version") {
            if (inlineValue) return fail(name + " takes no value");
            options.showVersion = true;
        } else if (name == "--fullscreen") {
            if (inlineValue) return fail(name + " takes no value");
            options.fullscreen = true;
        } else if (name == "--autoplay") {
            if (inlineValue) return fail(name + " takes no value");
            options.autoplay = true;
        } else if (name == "--headless") {
            if (inlineValue) return fail(name + " takes no value");
            options.headless = true;
        } else if (name == "--size") {
            std::string text;
            if (!takeValue(text)) return needsValue("a size WIDTHxHEIGHT, e.g. --size 1280x720");
            if (!parseSize(text, options.width, options.height)) {
                return fail("--size: " + quotedInput(text) + " is not WIDTHxHEIGHT with each side from 64 to 16384");
            }
        } else if (name == "--renderer") {
            std::string text;
            if (!takeValue(text)) return needsValue("gl or software");
            if (text == "gl") options.renderer = RendererChoice::Accelerated;
            else if (text == "software") options.renderer = RendererChoice::Software;
            else return fail("--renderer: " + quotedInput(text) + " is neither gl nor software");
        } else if (name == "--frames") {
            std::string text;
            long frames = 0;
            if (!takeValue(text)) return needsValue("a number of frames");
            if (!parseNumber(text, frames) || frames < 1) {
                return fail("--frames: " + quotedInput(text) + " is not a whole number of at least 1");
            }
            options.frames = frames;
        } else if (name == "--seed") {
            std::string text;
            unsigned seed = 0;
            if (!takeValue(text)) return needsValue("a number");
            if (!parseNumber(text, seed)) return fail("--seed: " + quotedInput(text) + " is not a whole number from 0 to 4294967295");
            options.seed = seed;
        } else if (name == "--start-level") {
            std::string text;
            int level = 0;
            if (!takeValue(text)) return needsValue("a level number");
            if (!parseNumber(text, level) || level < 1) return fail("--start-level: " + quotedInput(text) + " is not a level number (1 or more)");
            options.startLevel = level;
        } else if (name == "--screenshot" || name == "--data-dir" || name == "--resources" || name == "--replay" ||
                   name == "--record") {
            std::string text;
            if (!takeValue(text) || text.empty()) return needsValue("a path");
            if (name == "--screenshot") options.screenshotPath = text;
            else if (name == "--data-dir") options.dataDirectory = text;
            else if (name == "--resources") options.resourceDirectory = text;
            else if (name == "--replay") options.replayPath = text;
            else options.recordPath = text;
        } else {
            return fail("unknown option " + quotedInput(flag) + " (see --help)");
        }
    }
    if (!options.replayPath.empty() && options.replayPath == options.recordPath) {
        return fail("--replay and --record name the same file");
    }
    return options;
}

std::string CommandLine::usage(const std::string& programName) {
    return "Usage: " + programName + R"( [options]

Grubbit: slice the foods thrown up in waves.

  --size WxH          window size in pixels (default 1280x720)
  --fullscreen        start in fullscreen (F11 toggles it)
  --headless          no visible window, no sound device, a fixed 1/60 s step
  --renderer gl|software   force the renderer (default: accelerated when it works)
  --frames N          stop after N frames with exit code 0
  --screenshot FILE   write the last frame as PNG
  --data-dir DIR      keep settings in DIR instead of the per-user directory
  --resources DIR     read the game's resources from DIR
  --seed N            seed of the game's random choices
  --start-level N     start a game at level N
  --replay FILE       feed input from FILE (see README.md)
  --record FILE       write the player's input to FILE in the replay format
  --autoplay          the game plays itself (choices from --seed)
  --help, --version
)";
}
