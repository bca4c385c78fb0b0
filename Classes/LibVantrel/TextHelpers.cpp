/*
 * Small string helpers: the `char*` ones work on the caller's buffer and accept a null text, while
 * the last one edits a `std::string`.
 */
#include "LibVantrel/TextHelpers.h"

#include <cctype>
#include <cstdlib>

namespace Vantrel {

// "a b c" becomes "abc". `out` never gets ahead of `in`, so `destination` may be the same buffer
// as `source`.
char* wb_strip_spaces(char* destination, const char* source) {
    if (source == nullptr) return nullptr;
    char* out = destination;
    for (const char* in = source; *in != '\0'; ++in) {
        if (*in != ' ') *out++ = *in;
    }
    *out = '\0';
    return destination;
}

// The byte goes through unsigned char: UTF-8 bytes above 0x7f are negative chars, and handing a
// negative value to tolower/toupper is undefined.
void wb_to_lower_case(char* text) {
    if (text == nullptr) return;
    for (char* c = text; *c != '\0'; ++c) *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
}

void wb_to_upper_case(char* text) {
    if (text == nullptr) return;
    for (char* c = text; *c != '\0'; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
}

long wb_hex_to_long(const char* text) {
    if (text == nullptr) return 0;
    // Parsing stops at the first character that is not a hex digit: "1fz" gives 31.
    return std::strtol(text, nullptr, 16);
}

std::string replaceStringSegmentWithString(std::string& text, const std::string& segment,
                                           const std::string& replacement) {
    const std::size_t at = text.find(segment);
    // An empty segment is found at position 0, so without the second test the replacement would be
    // put in front of the text. Replacing "-" by "+" in "a-b-c" gives "a+b-c".
    if (at != std::string::npos && !segment.empty()) text.replace(at, segment.size(), replacement);
    return text;
}

}  // namespace Vantrel
