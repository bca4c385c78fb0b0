/*
 * Reads the variant inside a Value by trying each kind an accessor accepts and giving the
 * fallback, or an empty container, when none matches.
 */
#include "engine/platform/Value.h"

#include <cmath>
#include <limits>

namespace engine {

bool Value::asBool(bool fallback) const {
    if (const bool* b = std::get_if<bool>(&data_)) return *b;
    if (const int* i = std::get_if<int>(&data_)) return *i != 0;
    // NaN differs from 0.0 and so counts as true.
    if (const double* d = std::get_if<double>(&data_)) return *d != 0.0;
    return fallback;
}

int Value::asInt(int fallback) const {
    if (const int* i = std::get_if<int>(&data_)) return *i;
    if (const double* d = std::get_if<double>(&data_)) {
        // NaN fails both comparisons below and would reach the cast, which is undefined for it.
        if (std::isnan(*d)) return fallback;
        constexpr double low = static_cast<double>(std::numeric_limits<int>::min());
        constexpr double high = static_cast<double>(std::numeric_limits<int>::max());
        // Casting a real outside the int range is undefined, so the ends are handled first: 3e9
        // gives 2147483647, while -2.7 passes both tests and becomes -2.
        if (*d <= low) return std::numeric_limits<int>::min();
        if (*d >= high) return std::numeric_limits<int>::max();
        return static_cast<int>(*d);
    }
    return fallback;
}

float Value::asFloat(float fallback) const {
    if (const double* d = std::get_if<double>(&data_)) return static_cast<float>(*d);
    // Large integers are rounded: 16777217 becomes 16777216.
    if (const int* i = std::get_if<int>(&data_)) return static_cast<float>(*i);
    return fallback;
}

double Value::asDouble(double fallback) const {
    if (const double* d = std::get_if<double>(&data_)) return *d;
    if (const int* i = std::get_if<int>(&data_)) return static_cast<double>(*i);
    return fallback;
}

std::string Value::asString(const std::string& fallback) const {
    if (const std::string* s = std::get_if<std::string>(&data_)) return *s;
    return fallback;
}

const ValueMap& Value::asMap() const {
    // Static, so that the returned reference stays valid after the call.
    static const ValueMap empty;
    if (const ValueMap* m = std::get_if<ValueMap>(&data_)) return *m;
    return empty;
}

const ValueVector& Value::asArray() const {
    static const ValueVector empty;
    if (const ValueVector* v = std::get_if<ValueVector>(&data_)) return *v;
    return empty;
}

}  // namespace engine
