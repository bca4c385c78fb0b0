#pragma once

#include <cstdint>

#include "engine/core/Types.h"

namespace engine {

class PhysicsBody;

/// The one shape of a body: a box centred on the body or a circle around it. It belongs to its
/// body (a plain member, never handed out for keeping) and carries no state of its own beyond
/// its geometry: the masks are the body's. Main thread only.
class PhysicsShape {
public:
    enum class Type { Box, Circle };

    PhysicsShape(PhysicsBody& body, Type type, Size boxSize, float radius);
    PhysicsShape(const PhysicsShape&) = delete;
    PhysicsShape& operator=(const PhysicsShape&) = delete;

    PhysicsBody* getBody() const { return body_; }
    Type getType() const { return type_; }
    /// Box size in points (zero for a circle).
    Size getBoxSize() const { return boxSize_; }
    /// Circle radius in points (zero for a box).
    float getRadius() const { return radius_; }
    /// Area in square points; the body's default mass is this times the density.
    float getArea() const;

    std::uint32_t getCategoryBitmask() const;
    std::uint32_t getCollisionBitmask() const;
    std::uint32_t getContactTestBitmask() const;

private:
    PhysicsBody* body_;
    Type type_;
    Size boxSize_;
    float radius_;
};

}  // namespace engine
