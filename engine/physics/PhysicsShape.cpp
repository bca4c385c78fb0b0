/*
 * Holds a body's geometry and reads the masks through to the body, so there is no second copy to
 * keep in step.
 */
#include "engine/physics/PhysicsShape.h"

#include <numbers>

#include "engine/physics/PhysicsBody.h"

namespace engine {

PhysicsShape::PhysicsShape(PhysicsBody& body, Type type, Size boxSize, float radius)
    : body_(&body), type_(type), boxSize_(boxSize), radius_(radius) {}

// In square points: radius 10 gives about 314, a 20 x 10 box 200. The body's constructor
// multiplies this by density.
float PhysicsShape::getArea() const {
    if (type_ == Type::Circle) return std::numbers::pi_v<float> * radius_ * radius_;
    return boxSize_.width * boxSize_.height;
}

std::uint32_t PhysicsShape::getCategoryBitmask() const { return body_->getCategoryBitmask(); }
std::uint32_t PhysicsShape::getCollisionBitmask() const { return body_->getCollisionBitmask(); }
std::uint32_t PhysicsShape::getContactTestBitmask() const { return body_->getContactTestBitmask(); }

}  // namespace engine
