/*
 * Small value types for geometry and colour, plus angle conversion, used as plain copies with no
 * ownership or shared state. Rect is built from a Vec2 origin and a Size, and its tests and
 * overlap all go through the min and max getters, so edges are computed in one place. Equality is
 * exact, member by member, with no tolerance for float rounding.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

/// A point or a vector in design points (y up).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 other) {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    constexpr Vec2& operator*=(float factor) {
        x *= factor;
        y *= factor;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root; enough for comparing distances, as long as the other side is squared
    // too: {3, 4} gives 25, for a length of 5.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(Vec2 other) const { return (*this - other).length(); }
    constexpr float dot(Vec2 other) const { return x * other.x + y * other.y; }
    // The z part of the 3D cross product. With y up it is positive when `other` lies
    // counter-clockwise of this vector: {1, 0} with {0, 1} gives 1, swapped it gives -1, and
    // parallel vectors give 0.
    constexpr float cross(Vec2 other) const { return x * other.y - y * other.x; }
    // A zero vector has no direction and comes back as zero, which avoids dividing by 0; {3, 4}
    // becomes {0.6, 0.8}.
    Vec2 normalized() const {
        const float len = length();
        return len > 0.0f ? Vec2{x / len, y / len} : Vec2{};
    }
};

/// A width and height in design points.
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr bool operator==(const Size&) const = default;
};

/// An axis-aligned rectangle: origin is the bottom-left corner, y up.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }

    // All four edges count as inside, so a 10 by 10 rectangle at the origin contains {10, 10}, and
    // a point on an edge shared by two rectangles is in both.
    constexpr bool containsPoint(Vec2 point) const {
        return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
    }
    // Rejects only when a gap separates the two on some axis; rectangles that merely share an edge
    // or a corner do intersect.
    constexpr bool intersectsRect(const Rect& other) const {
        return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() || getMaxY() < other.getMinY() ||
                 other.getMaxY() < getMinY());
    }
    /// The overlap of two rectangles; an empty rectangle at the origin when they do not meet.
    constexpr Rect intersection(const Rect& other) const {
        // The overlap runs from the larger minimum to the smaller maximum on each axis: {0, 0, 10,
        // 10} and {5, 5, 10, 10} give {5, 5, 5, 5}.
        const float minX = getMinX() > other.getMinX() ? getMinX() : other.getMinX();
        const float minY = getMinY() > other.getMinY() ? getMinY() : other.getMinY();
        const float maxX = getMaxX() < other.getMaxX() ? getMaxX() : other.getMaxX();
        const float maxY = getMaxY() < other.getMaxY() ? getMaxY() : other.getMaxY();
        // Touching edges leave no area and end here, although `intersectsRect` returns true for
        // them.
        if (maxX <= minX || maxY <= minY) return Rect{};
        return Rect{minX, minY, maxX - minX, maxY - minY};
    }
};

/// RGB colour, three bytes 0 to 255.
struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t red, std::uint8_t green, std::uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Color3B&) const = default;

    // Only declared here because the type is still incomplete inside its own body; the definitions
    // follow the struct.
    static const Color3B WHITE;
    static const Color3B BLACK;
};
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};

/// RGBA colour, four bytes 0 to 255.
struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr Color4B(Color3B rgb, std::uint8_t alpha) : r(rgb.r), g(rgb.g), b(rgb.b), a(alpha) {}
    constexpr bool operator==(const Color4B&) const = default;
};

/// RGBA colour with float components 0 to 1 (particle colours).
struct Color4F {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr bool operator==(const Color4F&) const = default;
};

// The factor is pi / 180, so 180 degrees gives about 3.14159.
inline constexpr float degreesToRadians(float degrees) { return degrees * 0.017453292519943295f; }
inline constexpr float radiansToDegrees(float radians) { return radians * 57.29577951308232f; }

}  // namespace engine
