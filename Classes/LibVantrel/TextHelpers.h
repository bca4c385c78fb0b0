#pragma once

#include <string>

namespace Vantrel {

/// Copies `source` into `destination` without its space characters (0x20 only; tabs stay) and
/// terminates it. `destination` must hold strlen(source) + 1 bytes. Returns `destination`, or
/// null (leaving it untouched) when `source` is null.
char* wb_strip_spaces(char* destination, const char* source);

/// Lower-cases (upper-cases) the string in place under the C locale; null is ignored.
void wb_to_lower_case(char* text);
void wb_to_upper_case(char* text);

/// `strtol` in base 16: leading white space, a sign and "0x" are accepted; no digits give 0.
long wb_hex_to_long(const char* text);

/// Replaces the first occurrence of `segment` in `text` (which is changed) and returns a copy
/// of the changed text. Without an occurrence the text stays as it is.
std::string replaceStringSegmentWithString(std::string& text, const std::string& segment,
                                           const std::string& replacement);

}  // namespace Vantrel
