#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// `text` in double quotes for an error message, cut after about 80 bytes (at a character
/// boundary, with "..." after it): a bad line or flag of a megabyte is named, not echoed whole.
inline std::string quotedInput(std::string_view text) {
    constexpr std::size_t kLongest = 80;
    std::string quoted;
    quoted.reserve(kLongest + 40);
    quoted.push_back('"');
    if (text.size() <= kLongest) {
        quoted.append(text);
        quoted.push_back('"');
        return quoted;
    }
    std::size_t cut = kLongest;
    // Back off UTF-8 continuation bytes so that no character is split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    quoted.append(text.substr(0, cut));
    quoted.append("...\" (");
    quoted.append(std::to_string(text.size()));
    quoted.append(" bytes)");
    return quoted;
}
