/*
 * Reads the program's arguments against one table of flags, in which an entry carries its help
 * text, its error wording and the function that stores its value. Parsing looks up the entry,
 * fetches a value from after '=' or from the next argument, and lets the entry's function check
 * and store it; the first fault ends the walk. The help text is built from the same table, so a
 * flag added there is both understood and listed.
 */
#include "CommandLine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "QuotedInput.h"

namespace {

// Succeeds only when the whole text is one decimal number that fits T. from_chars skips no blanks
// and takes no '+', "12a" fails because `ptr` stops at the 'a', and 4294967296 is out of range for
// a 32-bit unsigned.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "100x200x300" fails because
// "200x300" is not a number. A refused size may already have overwritten `width` or `height`;
// `parse` then drops the options as a whole.
bool parseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return parseNumber(text.substr(0, x), width) && parseNumber(text.substr(x + 1), height) && width >= 64 &&
           height >= 64 && width <= 16384 && height <= 16384;
}

/// One flag of the command line: how --help shows it and how its value is read. A flag without
/// `valueName` takes no value; `apply` then gets an empty one.
struct Flag {
    std::string_view name = {};
    std::string_view alias = {};      ///< a second spelling that --help does not show
    std::string_view valueName = {};  ///< written after the name in --help
    std::string_view help = {};       ///< empty: listed with the others without one on the last line of --help
    std::string_view needs = {};      ///< what the error names when the value is missing
    std::string_view refused = {};    ///< why a value that `apply` turns down is wrong
    bool emptyIsMissing = false;      ///< an empty value counts as none
    /// Stores the value in the options; false when the value is not one the flag takes.
    bool (*apply)(const std::string& value, DesktopOptions& options) = nullptr;
};

bool setSize(const std::string& value, DesktopOptions& options) {
    return parseSize(value, options.width, options.height);
}

bool setFullscreen(const std::string&, DesktopOptions& options) {
    options.fullscreen = true;
    return true;
}

bool setHeadless(const std::string&, DesktopOptions& options) {
    options.headless = true;
    return true;
}

// The match is exact, so "GL" is refused and leaves the choice as it was.
bool setRenderer(const std::string& value, DesktopOptions& options) {
    if (value == "gl") options.renderer = RendererChoice::Accelerated;
    if (value == "software") options.renderer = RendererChoice::Software;
    return value == "gl" || value == "software";
}

// Read into a local first, so that a refused value never reaches the options.
bool setFrames(const std::string& value, DesktopOptions& options) {
    long frames = 0;
    if (!parseNumber(value, frames) || frames < 1) return false;
    options.frames = frames;
    return true;
}

bool setScreenshot(const std::string& value, DesktopOptions& options) {
    options.screenshotPath = value;
    return true;
}

bool setDataDir(const std::string& value, DesktopOptions& options) {
    options.dataDirectory = value;
    return true;
}

bool setResources(const std::string& value, DesktopOptions& options) {
    options.resourceDirectory = value;
    return true;
}

// 0 is a seed like any other, so whether one was given must be told by the optional being set, not
// by its value.
bool setSeed(const std::string& value, DesktopOptions& options) {
    unsigned seed = 0;
    if (!parseNumber(value, seed)) return false;
    options.seed = seed;
    return true;
}

// Only the lower bound can be tested here; DesktopHost compares the upper one once the levels file
// has been read.
bool setStartLevel(const std::string& value, DesktopOptions& options) {
    int level = 0;
    if (!parseNumber(value, level) || level < 1) return false;
    options.startLevel = level;
    return true;
}

bool setReplay(const std::string& value, DesktopOptions& options) {
    options.replayPath = value;
    return true;
}

bool setRecord(const std::string& value, DesktopOptions& options) {
    options.recordPath = value;
    return true;
}

bool setAutoplay(const std::string&, DesktopOptions& options) {
    options.autoplay = true;
    return true;
}

bool setHelp(const std::string&, DesktopOptions& options) {
    options.showHelp = true;
    return true;
}

bool setVersion(const std::string&, DesktopOptions& options) {
    options.showVersion = true;
    return true;
}

// In the order --help lists them.
constexpr std::array kFlags{
    Flag{.name = "--size",
         .valueName = "WxH",
         .help = "window size in pixels (default 1280x720)",
         .needs = "a size WIDTHxHEIGHT, e.g. --size 1280x720",
         .refused = "is not WIDTHxHEIGHT with each side from 64 to 16384",
         .apply = setSize},
    Flag{.name = "--fullscreen", .help = "start in fullscreen (F11 toggles it)", .apply = setFullscreen},
    Flag{.name = "--headless", .help = "no visible window, no sound device, a fixed 1/60 s step", .apply = setHeadless},
    Flag{.name = "--renderer",
         .valueName = "gl|software",
         .help = "force the renderer (default: accelerated when it works)",
         .needs = "gl or software",
         .refused = "is neither gl nor software",
         .apply = setRenderer},
    Flag{.name = "--frames",
         .valueName = "N",
         .help = "stop after N frames with exit code 0",
         .needs = "a number of frames",
         .refused = "is not a whole number of at least 1",
         .apply = setFrames},
    Flag{.name = "--screenshot",
         .valueName = "FILE",
         .help = "write the last frame as PNG",
         .needs = "a path",
         .emptyIsMissing = true,
         .apply = setScreenshot},
    Flag{.name = "--data-dir",
         .valueName = "DIR",
         .help = "keep settings in DIR instead of the per-user directory",
         .needs = "a path",
         .emptyIsMissing = true,
         .apply = setDataDir},
    Flag{.name = "--resources",
         .valueName = "DIR",
         .help = "read the game's resources from DIR",
         .needs = "a path",
         .emptyIsMissing = true,
         .apply = setResources},
    Flag{.name = "--seed",
         .valueName = "N",
         .help = "seed of the game's random choices",
         .needs = "a number",
         .refused = "is not a whole number from 0 to 4294967295",
         .apply = setSeed},
    Flag{.name = "--start-level",
         .valueName = "N",
         .help = "start a game at level N",
         .needs = "a level number",
         .refused = "is not a level number (1 or more)",
         .apply = setStartLevel},
    Flag{.name = "--replay",
         .valueName = "FILE",
         .help = "feed input from FILE (see README.md)",
         .needs = "a path",
         .emptyIsMissing = true,
         .apply = setReplay},
    Flag{.name = "--record",
         .valueName = "FILE",
         .help = "write the player's input to FILE in the replay format",
         .needs = "a path",
         .emptyIsMissing = true,
         .apply = setRecord},
    Flag{.name = "--autoplay", .help = "the game plays itself (choices from --seed)", .apply = setAutoplay},
    Flag{.name = "--help", .alias = "-h", .apply = setHelp},
    Flag{.name = "--version", .apply = setVersion},
};

// Names must match whole; there are no abbreviations. The test for an empty alias keeps an empty
// argument from matching a flag that has none. The pointer leads into the constant table, so it
// stays valid for the whole run.
const Flag* findFlag(std::string_view name) {
    const auto* found = std::find_if(kFlags.begin(), kFlags.end(), [name](const Flag& flag) {
        return flag.name == name || (!flag.alias.empty() && flag.alias == name);
    });
    return found == kFlags.end() ? nullptr : found;
}

}  // namespace

std::optional<DesktopOptions> CommandLine::parse(const std::vector<std::string>& args, std::string* error) {
    DesktopOptions options;
    // Gives back the empty optional, so that a fault can be reported and returned in one
    // statement. A null `error` is allowed and only loses the text.
    auto fail = [error](const std::string& message) -> std::optional<DesktopOptions> {
        if (error != nullptr) *error = message;
        return std::nullopt;
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& argument = args[i];
        // Flags that take a value accept it as the next argument or after '='.
        std::string name = argument;
        std::optional<std::string> value;
        // Only an argument starting with "--" is split, and at its first '=': "--data-dir=a=b" has
        // the value "a=b", while "-h=1" is looked up whole and is unknown.
        if (const auto eq = argument.find('='); argument.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = argument.substr(0, eq);
            value = argument.substr(eq + 1);
        }
        const Flag* flag = findFlag(name);
        if (flag == nullptr) return fail("unknown option " + quotedInput(argument) + " (see --help)");

        if (flag->valueName.empty()) {
            // A set but empty value counts too, so "--fullscreen=" is refused as well.
            if (value) return fail(name + " takes no value");
            // The result is dropped because the setters of flags without a value always return
            // true.
            flag->apply({}, options);
            continue;
        }
        // `++i` keeps the argument used as the value from being read as a flag as well. It is
        // taken whatever it looks like: in "--seed --headless" the second word is the value, and
        // it is refused as a seed.
        if (!value && i + 1 < args.size()) value = args[++i];
        if (!value || (flag->emptyIsMissing && value->empty())) {
            return fail(name + " needs " + std::string(flag->needs));
        }
        // A flag given twice stores its value twice, so the last one wins.
        if (!flag->apply(*value, options)) {
            return fail(name + ": " + quotedInput(*value) + " " + std::string(flag->refused));
        }
    }
    // Both paths are empty when neither flag is given, which the first test lets through. They are
    // compared as typed, without asking the file system.
    if (!options.replayPath.empty() && options.replayPath == options.recordPath) {
        return fail("--replay and --record name the same file");
    }
    return options;
}

std::string CommandLine::usage(const std::string& programName) {
    // The explanations start in one column; a longer flag keeps three spaces before its own.
    constexpr std::size_t kExplanationColumn = 20;
    constexpr std::size_t kLeastGap = 3;
    std::string text = "Usage: " + programName + " [options]\n\nGrubbit: slice the foods thrown up in waves.\n\n";
    std::string unexplained;
    for (const Flag& flag : kFlags) {
        // Flags without help text are collected for the closing line, which reads "--help,
        // --version".
        if (flag.help.empty()) {
            if (!unexplained.empty()) unexplained += ", ";
            unexplained += flag.name;
            continue;
        }
        std::string heading(flag.name);
        if (!flag.valueName.empty()) (heading += ' ') += flag.valueName;
        // "--size WxH" has 10 characters and gets 10 spaces to reach 20. "--renderer gl|software"
        // has 22, so it gets the least gap of 3 and its explanation starts further right.
        const std::size_t gap =
            heading.size() + kLeastGap > kExplanationColumn ? kLeastGap : kExplanationColumn - heading.size();
        text += "  " + heading + std::string(gap, ' ');
        text += flag.help;
        text += '\n';
    }
    if (!unexplained.empty()) text += "  " + unexplained + "\n";
    return text;
}
