/*
 * Reads a real number from a character range and reports where it ends. Both parseReal overloads
 * go through one read template, which is either a thin wrapper over from_chars or, without library
 * support, strtod with extra checks in front.
 */
#include "engine/core/ParseNumber.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

template <typename Real>
std::errc read(const char* begin, const char* end, Real& value, const char*& stop) {
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    stop = ptr;
    return ec;
}

#else

template <typename Real>
std::errc read(const char* begin, const char* end, Real& value, const char*& stop) {
    stop = begin;
    // What from_chars would not take: leading space or sign '+', hexadecimal ("0x").
    if (begin == end || std::isspace(static_cast<unsigned char>(*begin)) || *begin == '+') {
        return std::errc::invalid_argument;
    }
    const std::string text(begin, end);  // strtod needs a terminated string
    const std::size_t digits = text[0] == '-' ? 1 : 0;
    // For "-0x1F" digits is 1, so the value is 0 and stop points at the 'x', two characters in.
    if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X')) {
        value = 0;
        stop = begin + digits + 1;  // from_chars reads the "0" and stops at the 'x'
        return std::errc();
    }
    char* parsedEnd = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &parsedEnd);
    if (parsedEnd == text.c_str()) return std::errc::invalid_argument;
    stop = begin + (parsedEnd - text.c_str());
    // The value is left untouched here, while stop already points past the number.
    if (errno == ERANGE) return std::errc::result_out_of_range;
    value = static_cast<Real>(parsed);
    return std::errc();
}

#endif

}  // namespace

std::errc parseReal(const char* begin, const char* end, double& value, const char*& stop) {
    return read(begin, end, value, stop);
}

std::errc parseReal(const char* begin, const char* end, float& value, const char*& stop) {
    return read(begin, end, value, stop);
}

}  // namespace engine
