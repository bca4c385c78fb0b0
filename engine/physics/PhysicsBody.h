#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsShape.h"

class b2Body;
class b2Fixture;

namespace engine {

class ContactRecorder;
class Node;
class PhysicsWorld;

/// A rigid body with one shape (a centred box or a circle) that follows a node, and moves it
/// when dynamic. Units: points, points per second, degrees (clockwise, like node rotation),
/// mass units (density per square point times area).
///
/// The body lives in the physics world of its node's scene while the node is part of a running
/// physics scene: it joins when the node enters and leaves when the node exits or the body is
/// detached. Everything set while it is out of a world (velocity, mass, masks, type) is kept and
/// applied when it joins.
///
/// Masks: a contact between two bodies is reported when the category of either body shares a
/// bit with the contact-test mask of the other. Two bodies push each other only when each one's
/// category shares a bit with the other's collision mask. A collision mask of 0 makes the shape
/// a sensor: it overlaps everything and bounces off nothing. At least one of the two must be
/// dynamic: two static bodies never meet (the blade crossing the floor is no contact).
///
/// Reference counted; the node holds a reference, the world another while the body is in it.
/// Main thread only.
class PhysicsBody : public Ref {
public:
    static constexpr std::uint32_t ALL_BITS = 0xffffffffu;

    /// A box of `size` points centred on the node's position. A size that is not positive in
    /// both directions (a picture that failed to load) is logged and replaced by 1 x 1, since
    /// Box2D aborts on shapes without area. Autoreleased, dynamic, default masks.
    static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = PhysicsMaterial{});
    /// A circle of `radius` points around the node's position (a non-positive radius becomes 1).
    static PhysicsBody* createCircle(float radius, const PhysicsMaterial& material = PhysicsMaterial{});
    ~PhysicsBody() override;

    // --- type ------------------------------------------------------------------------------
    /// Dynamic bodies fall, keep their velocity and move their node. Static bodies (the default
    /// is dynamic) stay where their node puts them; code and actions may move them freely.
    void setDynamic(bool dynamic);
    bool isDynamic() const { return dynamic_; }

    // --- masks -----------------------------------------------------------------------------
    void setCategoryBitmask(std::uint32_t bits);
    std::uint32_t getCategoryBitmask() const { return categoryBitmask_; }
    /// 0 makes the shape a sensor (the default, all bits, collides with everything).
    void setCollisionBitmask(std::uint32_t bits);
    std::uint32_t getCollisionBitmask() const { return collisionBitmask_; }
    /// Which categories of other bodies raise a contact event with this one (default 0).
    void setContactTestBitmask(std::uint32_t bits);
    std::uint32_t getContactTestBitmask() const { return contactTestBitmask_; }
    bool isSensor() const { return collisionBitmask_ == 0; }

    // --- mass and motion -------------------------------------------------------------------
    /// Mass units; the default is the material density times the shape's area in square points.
    float getMass() const { return mass_; }
    /// A non-positive mass is logged and ignored.
    void setMass(float mass);
    /// Points per second, in world space.
    void setVelocity(const Vec2& velocity);
    Vec2 getVelocity() const;
    /// Changes the velocity by `impulse` / mass (impulse in mass units times points per second).
    /// Ignored by static bodies.
    void applyImpulse(const Vec2& impulse);
    /// Degrees per second, clockwise like node rotation.
    void setAngularVelocity(float degreesPerSecond);
    float getAngularVelocity() const;
    /// When disabled the body never turns by itself (its node may still be rotated by code).
    void setRotationEnable(bool enable);
    bool isRotationEnabled() const { return rotationEnabled_; }

    /// World position of the body's centre in points, and its world rotation in clockwise
    /// degrees. Out of a world: where it was last (or zero before it ever joined one).
    Vec2 getPosition() const;
    float getRotation() const;

    // --- sweeping --------------------------------------------------------------------------
    /// A sweeping static circle covers the whole path its node took since the last step, not
    /// only where the node is at the step: for that step it carries, besides its circle, a
    /// capsule of its radius (with the circle's masks) along each piece of the path (from where
    /// it was at the last step, through every point given to `passThrough`, to where its node is
    /// now). A fast move thus meets everything it crosses. Contacts still arrive once per pair
    /// of bodies, through the same listeners, with the same masks. Dynamic bodies and boxes do
    /// not sweep.
    void setSweeping(bool sweeping);
    bool isSweeping() const { return sweeping_; }
    /// Notes that the node passed through `position` (in its parent's coordinates) on its way
    /// to where it will be at the next step. Ignored unless the body sweeps.
    void passThrough(const Vec2& position);
    /// True when points have been noted since the last step (the next step will sweep them).
    bool hasPathToSweep() const { return !pendingPath_.empty(); }
    /// The path covered by the last step in world points, oldest first (one point when the
    /// body stood still); empty for a body that does not sweep or has not stepped yet.
    const std::vector<Vec2>& getSweptPath() const { return sweptPath_; }

    // --- identity --------------------------------------------------------------------------
    /// The node this body follows, or null. Not retained (the node retains the body).
    Node* getNode() const { return node_; }
    const PhysicsShape& getShape() const { return shape_; }
    PhysicsShape& getShape() { return shape_; }
    const PhysicsMaterial& getMaterial() const { return material_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    /// The world this body is in, or null.
    PhysicsWorld* getWorld() const { return world_; }
    /// Leaves the world now; the body stays attached to its node and joins again when the node
    /// next enters a physics scene. Not allowed inside Box2D's callbacks (never called there).
    void removeFromWorld();
    /// Counts the times the body joined a world; a contact remembers it to notice a body that
    /// left and came back.
    std::uint64_t getWorldGeneration() const { return worldGeneration_; }

    // Called by Node; the node's scene decides which world the body lives in.
    void onAttachedToNode(Node* node);
    void onDetachedFromNode(Node* node);
    void onAttachedNodeEnter(Node* node);
    void onAttachedNodeExit(Node* node);

protected:
    PhysicsBody(PhysicsShape::Type type, Size boxSize, float radius, const PhysicsMaterial& material);

private:
    friend class ContactRecorder;
    friend class PhysicsWorld;

    /// What the last synchronisation saw of the node, to tell a move by code from the body's
    /// own motion without comparing float round trips.
    struct NodeSync {
        Vec2 nodePosition;
        float nodeRotation = 0.0f;
        AffineTransform parentTransform;
        /// The body's pose (metres, radians) right after the last synchronisation.
        Vec2 bodyPosition;
        float bodyAngle = 0.0f;
        bool valid = false;
    };

    void applyMassToBody();
    void refilter();
    /// Takes away the capsules of the last sweep (Box2D ends their contacts).
    void removeSweepFixtures();

    PhysicsShape shape_;
    PhysicsMaterial material_;
    Node* node_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    b2Body* b2body_ = nullptr;
    /// Grows each time the body joins a world, so queued contacts of an earlier stay are dropped.
    std::uint64_t worldGeneration_ = 0;
    NodeSync sync_;

    bool dynamic_ = true;
    bool rotationEnabled_ = true;
    bool sweeping_ = false;
    /// Points noted by `passThrough` since the last step, in the parent's coordinates.
    std::vector<Vec2> pendingPath_;
    std::vector<Vec2> sweptPath_;
    /// The capsules of the current step's sweep; Box2D owns them, they die with the b2Body.
    std::vector<b2Fixture*> sweepFixtures_;
    std::uint32_t categoryBitmask_ = ALL_BITS;
    std::uint32_t collisionBitmask_ = ALL_BITS;
    std::uint32_t contactTestBitmask_ = 0;
    float mass_ = 1.0f;
    int tag_ = 0;

    // Kept while out of a world (and for static bodies, which Box2D does not move).
    Vec2 velocity_;
    float angularVelocity_ = 0.0f;
    Vec2 position_;
    float rotation_ = 0.0f;
};

}  // namespace engine
