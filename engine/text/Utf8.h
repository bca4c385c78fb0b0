#pragma once

#include <string>

namespace engine {

/// Decodes UTF-8; malformed bytes become U+FFFD, so text from a file can never stop a label.
std::u32string utf8ToUtf32(const std::string& utf8);
std::string utf32ToUtf8(const std::u32string& text);
std::string utf32ToUtf8(const char32_t* begin, const char32_t* end);

}  // namespace engine
