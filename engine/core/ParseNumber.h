#pragma once

#include <system_error>

namespace engine {

/// Reads a decimal real number at the start of [begin, end), as std::from_chars does in the
/// general format: no leading spaces or '+', no hexadecimal. `stop` is where the number ends.
/// Where the standard library has no floating-point from_chars (the browser build's libc++), the
/// C library's strtod does the reading, held to the same rules. Any thread.
std::errc parseReal(const char* begin, const char* end, double& value, const char*& stop);
std::errc parseReal(const char* begin, const char* end, float& value, const char*& stop);

}  // namespace engine
