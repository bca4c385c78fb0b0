#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
/// A dictionary of values, ordered by key (plist `dict`).
using ValueMap = std::map<std::string, Value>;
/// A list of values (plist `array`).
using ValueVector = std::vector<Value>;

/// One node of a property-list tree: null, bool, integer, real, string, map or vector. A plain
/// value type (copies are deep). The `asX` accessors never fail: on a type mismatch they return
/// the given fallback (false, 0, empty), so data read from a file cannot crash the reader.
/// Numbers convert between integer and real; nothing else converts.
class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Map, Vector };

    Value() = default;
    Value(bool value) : data_(value) {}
    Value(int value) : data_(value) {}
    Value(float value) : data_(static_cast<double>(value)) {}
    Value(double value) : data_(value) {}
    Value(std::string value) : data_(std::move(value)) {}
    Value(const char* value) : data_(std::string(value)) {}
    Value(ValueMap value) : data_(std::move(value)) {}
    Value(ValueVector value) : data_(std::move(value)) {}

    Type getType() const { return static_cast<Type>(data_.index()); }

    bool isNull() const { return getType() == Type::Null; }
    bool isBool() const { return getType() == Type::Bool; }
    bool isInt() const { return getType() == Type::Integer; }
    /// True for a real (plist `real`); see `isNumber` for either kind.
    bool isFloat() const { return getType() == Type::Real; }
    bool isDouble() const { return isFloat(); }
    bool isNumber() const { return isInt() || isFloat(); }
    bool isString() const { return getType() == Type::String; }
    bool isMap() const { return getType() == Type::Map; }
    bool isArray() const { return getType() == Type::Vector; }
    bool isVector() const { return isArray(); }

    /// A bool as it is; a number is true when non-zero; anything else gives `fallback`.
    bool asBool(bool fallback = false) const;
    /// An integer as it is; a real truncated toward zero (clamped to the int range).
    int asInt(int fallback = 0) const;
    float asFloat(float fallback = 0.0f) const;
    double asDouble(double fallback = 0.0) const;
    /// The string, or `fallback` for any other type.
    std::string asString(const std::string& fallback = {}) const;
    /// The map, or a shared empty map for any other type. The reference lives as long as this
    /// value (or forever for the empty map).
    const ValueMap& asMap() const;
    const ValueVector& asArray() const;
    const ValueVector& asVector() const { return asArray(); }

    bool operator==(const Value& other) const { return data_ == other.data_; }

private:
    std::variant<std::monostate, bool, int, double, std::string, ValueMap, ValueVector> data_;
};

}  // namespace engine
