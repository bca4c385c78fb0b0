/*
 * Reads the arguments as pairs of name and value and stops at the first wrong one, so the caller
 * gets either a full set of options or an error. Each value is checked before it is stored, and a
 * name given twice keeps the last value.
 */
#include "WebOptions.h"

#include <charconv>
#include <limits>

namespace {

// The whole text must be the number: "7" passes, while "7a", an empty text and a value too large
// for the type do not. A minus sign fails for an unsigned type.
template <typename Number>
std::optional<Number> wholeNumber(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, problem] = std::from_chars(text.data(), end, value);
    if (text.empty() || problem != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::string quoted(const std::string& text) {
    // Longer text is cut to 80 bytes and marked with "...", which bounds the length of the error
    // message.
    constexpr std::size_t kLongest = 80;
    return "\"" + (text.size() > kLongest ? text.substr(0, kLongest) + "..." : text) + "\"";
}

}  // namespace

std::optional<WebOptions> WebOptions::parse(const std::vector<std::string>& args, std::string* error) {
    auto fail = [error](const std::string& what) -> std::optional<WebOptions> {
        if (error != nullptr) *error = what;
        return std::nullopt;
    };
    WebOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        const bool hasValue = i + 1 < args.size();
        const std::string value = hasValue ? args[i + 1] : std::string();
        if (name == "--seed") {
            const std::optional<unsigned> seed = wholeNumber<unsigned>(value);
            if (!hasValue || !seed)
                return fail("seed " + quoted(value) + " is not a whole number from 0 to 4294967295");
            options.seed = seed;
            // Steps over the value, which would otherwise be read as the next name.
            ++i;
        } else if (name == "--start-level") {
            const std::optional<int> level = wholeNumber<int>(value);
            // Whether the game has that many levels is known once its levels file is read.
            if (!hasValue || !level || *level < 1)
                return fail("start-level " + quoted(value) + " is not a level number");
            options.startLevel = level;
            ++i;
        } else if (name == "--autoplay" || name == "--fixed-step") {
            if (!hasValue || (value != "0" && value != "1")) {
                // Dropping the leading "--" names the parameter as the page's address writes it.
                return fail(name.substr(2) + " " + quoted(value) + " is not 0 or 1");
            }
            (name == "--autoplay" ? options.autoplay : options.fixedStep) = value == "1";
            ++i;
        } else {
            return fail("unknown parameter " + quoted(name));
        }
    }
    return options;
}
