/*
 * Keeps a body's settings in its own fields and mirrors them to the Box2D body while there is one,
 * converting units and the sense of rotation on the way. Setters store the value first, so it
 * survives outside a world. Velocity getters ask Box2D only for a dynamic body in a world, and
 * otherwise return the stored value. The node callbacks drive membership: attaching records the
 * node, entering joins the world of its scene, and exiting or detaching leaves it.
 */
#include "engine/physics/PhysicsBody.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/PhysicsUnits.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material) {
    Size checked = size;
    // Written as a negated comparison so that NaN is rejected as well as zero and negative sizes.
    if (!(size.width > 0.0f) || !(size.height > 0.0f)) {
        logMessage(LogLevel::Error,
                   "PhysicsBody::createBox: size %gx%g has no area; using 1x1 (check the picture the size came from)",
                   static_cast<double>(size.width), static_cast<double>(size.height));
        checked = Size{1.0f, 1.0f};
    }
    auto* body = new PhysicsBody(PhysicsShape::Type::Box, checked, 0.0f, material);
    body->autorelease();
    return body;
}

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material) {
    float checked = radius;
    if (!(radius > 0.0f)) {
        logMessage(LogLevel::Error, "PhysicsBody::createCircle: radius %g is not positive; using 1",
                   static_cast<double>(radius));
        checked = 1.0f;
    }
    auto* body = new PhysicsBody(PhysicsShape::Type::Circle, Size{}, checked, material);
    body->autorelease();
    return body;
}

PhysicsBody::PhysicsBody(PhysicsShape::Type type, Size boxSize, float radius, const PhysicsMaterial& material)
    : shape_(*this, type, boxSize, radius), material_(material) {
    // A 20 x 10 box of density 0.1 gets mass 20; with density 0 the fallback below makes it 1,
    // which also keeps the division in applyImpulse defined.
    mass_ = material_.density * shape_.getArea();
    // Box2D gives a dynamic body without mass a mass of 1; say so up front.
    if (!(mass_ > 0.0f)) mass_ = 1.0f;
}

PhysicsBody::~PhysicsBody() {
    // The world holds a reference while the body is in it, so it has always left by now.
    if (world_ != nullptr) logMessage(LogLevel::Error, "PhysicsBody destroyed while still in a world");
}

// --- type ------------------------------------------------------------------------------------

void PhysicsBody::setDynamic(bool dynamic) {
    if (dynamic == dynamic_) return;
    // A body let go to fall no longer sweeps its path.
    if (dynamic) {
        removeSweepFixtures();
        pendingPath_.clear();
    }
    if (b2body_ != nullptr) {
        if (!dynamic) {
            // Read before the type changes: Box2D zeroes the velocities of a body made static, and
            // the getters stop asking it once dynamic_ is false.
            velocity_ = getVelocity();
            angularVelocity_ = getAngularVelocity();
        }
        b2body_->SetType(dynamic ? b2_dynamicBody : b2_staticBody);
    }
    // Must be set before applyMassToBody, which does nothing while the body counts as static.
    dynamic_ = dynamic;
    if (b2body_ != nullptr && dynamic) {
        applyMassToBody();
        // Gives back the motion stored while static. The minus sign below turns clockwise degrees
        // into Box2D's counter-clockwise radians, so 90 becomes about -1.57.
        b2body_->SetLinearVelocity(physics::toMetres(velocity_));
        b2body_->SetAngularVelocity(-degreesToRadians(angularVelocity_));
    }
}

// --- masks -----------------------------------------------------------------------------------

void PhysicsBody::setCategoryBitmask(std::uint32_t bits) {
    categoryBitmask_ = bits;
    refilter();
}

void PhysicsBody::setCollisionBitmask(std::uint32_t bits) {
    // Taken before the mask changes, because isSensor is derived from the mask.
    const bool wasSensor = isSensor();
    collisionBitmask_ = bits;
    // Only a change to or from 0 matters here: going from 1 to 3 leaves the flags alone, while 1
    // to 0 turns every fixture, sweep capsules included, into a sensor.
    if (b2body_ != nullptr && wasSensor != isSensor()) {
        for (b2Fixture* f = b2body_->GetFixtureList(); f != nullptr; f = f->GetNext()) f->SetSensor(isSensor());
    }
    refilter();
}

void PhysicsBody::setContactTestBitmask(std::uint32_t bits) {
    contactTestBitmask_ = bits;
    refilter();
}

void PhysicsBody::refilter() {
    // Box2D re-asks the filter for this body's pairs at the next step.
    if (b2body_ == nullptr) return;
    for (b2Fixture* f = b2body_->GetFixtureList(); f != nullptr; f = f->GetNext()) f->Refilter();
}

// --- sweeping --------------------------------------------------------------------------------

void PhysicsBody::setSweeping(bool sweeping) {
    sweeping_ = sweeping;
    if (sweeping) return;
    removeSweepFixtures();
    pendingPath_.clear();
    sweptPath_.clear();
}

void PhysicsBody::passThrough(const Vec2& position) {
    // Points are noted only for static bodies, whose motion comes from their node.
    if (!sweeping_ || dynamic_) return;
    pendingPath_.push_back(position);
}

void PhysicsBody::removeSweepFixtures() {
    if (b2body_ != nullptr) {
        for (b2Fixture* fixture : sweepFixtures_) b2body_->DestroyFixture(fixture);
    }
    sweepFixtures_.clear();
}

// --- mass and motion -------------------------------------------------------------------------

void PhysicsBody::setMass(float mass) {
    // NaN fails this test too, so mass_ stays positive.
    if (!(mass > 0.0f)) {
        logMessage(LogLevel::Error, "PhysicsBody::setMass: mass %g is not positive; keeping %g",
                   static_cast<double>(mass), static_cast<double>(mass_));
        return;
    }
    mass_ = mass;
    applyMassToBody();
}

void PhysicsBody::applyMassToBody() {
    // Otherwise mass_ simply waits; setDynamic calls this again when the body in a world becomes
    // dynamic.
    if (b2body_ == nullptr || !dynamic_) return;
    // Start from the shape's own mass data so the rotational inertia scales with the mass.
    b2body_->ResetMassData();
    b2MassData data;
    b2body_->GetMassData(&data);
    // With a shape mass of 2, an inertia of 3 and mass_ 10, the inertia becomes 15. The test
    // avoids dividing by zero.
    if (data.mass > 0.0f) data.I *= mass_ / data.mass;
    data.mass = mass_;
    // Keeps the centre of mass on the body's origin, around which the shape is centred.
    data.center.SetZero();
    b2body_->SetMassData(&data);
}

void PhysicsBody::setVelocity(const Vec2& velocity) {
    velocity_ = velocity;
    // For a static body the value is only stored, and setDynamic(true) applies it later.
    if (b2body_ != nullptr && dynamic_) b2body_->SetLinearVelocity(physics::toMetres(velocity));
}

Vec2 PhysicsBody::getVelocity() const {
    if (b2body_ != nullptr && dynamic_) return physics::toPoints(b2body_->GetLinearVelocity());
    return velocity_;
}

void PhysicsBody::applyImpulse(const Vec2& impulse) {
    if (!dynamic_) return;
    if (b2body_ != nullptr) {
        // The flag wakes a sleeping body, which would otherwise ignore the impulse.
        b2body_->ApplyLinearImpulseToCenter(physics::toMetres(impulse), true);
    } else {
        // Same change as Box2D makes: an impulse of (30, 0) on mass 10 adds 3 points per second
        // along x.
        velocity_ += impulse / mass_;
    }
}

void PhysicsBody::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (b2body_ != nullptr && dynamic_) b2body_->SetAngularVelocity(-degreesToRadians(degreesPerSecond));
}

float PhysicsBody::getAngularVelocity() const {
    if (b2body_ != nullptr && dynamic_) return -radiansToDegrees(b2body_->GetAngularVelocity());
    return angularVelocity_;
}

void PhysicsBody::setRotationEnable(bool enable) {
    if (enable == rotationEnabled_) return;
    rotationEnabled_ = enable;
    if (b2body_ == nullptr) return;
    // Box2D recomputes the mass when the flag changes; put ours back.
    b2body_->SetFixedRotation(!enable);
    applyMassToBody();
}

Vec2 PhysicsBody::getPosition() const {
    // Unlike velocity, the pose is read from Box2D for static bodies too.
    if (b2body_ != nullptr) return physics::toPoints(b2body_->GetPosition());
    return position_;
}

float PhysicsBody::getRotation() const {
    if (b2body_ != nullptr) return physics::angleToClockwiseDegrees(b2body_->GetAngle());
    return rotation_;
}

// --- world membership ------------------------------------------------------------------------

void PhysicsBody::removeFromWorld() {
    if (world_ != nullptr) world_->removeBody(this);
}

void PhysicsBody::onAttachedToNode(Node* node) {
    // Attaching to the same node again changes nothing. For a different node the body leaves its
    // world first, and joins again when the new node enters a physics scene.
    if (node_ != nullptr && node_ != node) {
        logMessage(LogLevel::Error, "PhysicsBody: attached to a second node; it now follows the new one only");
        removeFromWorld();
    }
    node_ = node;
}

void PhysicsBody::onDetachedFromNode(Node* node) {
    // A late call from a former node must not pull the body out of the world it joined through its
    // new one; the enter and exit callbacks check the same.
    if (node != node_) return;
    removeFromWorld();
    node_ = nullptr;
}

void PhysicsBody::onAttachedNodeEnter(Node* node) {
    if (node != node_) return;
    Scene* scene = node->getScene();
    // Without a scene, or in a scene without physics, the body stays out of any world.
    PhysicsWorld* world = scene != nullptr ? scene->getPhysicsWorld() : nullptr;
    if (world != nullptr) world->addBody(this);
}

void PhysicsBody::onAttachedNodeExit(Node* node) {
    if (node != node_) return;
    removeFromWorld();
}

}  // namespace engine
