#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"

class b2World;

namespace engine {

class ContactRecorder;
class PhysicsBody;
class Scene;

/// The physics world of one scene. It steps once per frame, as a per-frame update of the
/// director's scheduler that runs after the other updates, while its scene is the running
/// scene (or any running scene tree). Units: points, seconds; 100 points make one Box2D metre.
///
/// One step: bodies whose node was moved or rotated by code or actions since the last step
/// are moved to it (static bodies follow their node this way), and a sweeping body gets the
/// capsules of the path it took (PhysicsBody::setSweeping); Box2D advances by dt x speed;
/// dynamic bodies move their nodes; then the contacts that began during the step are delivered
/// to the contact listeners, in the order Box2D found them.
///
/// Locked phase: contacts are delivered after the step; nothing is created or destroyed inside
/// Box2D's callbacks. Contact handlers may freely create, remove and move bodies and nodes; a
/// queued contact whose body left the world (or left and came back) during the delivery is
/// dropped. Bodies never fall asleep, so resting sensors keep seeing overlaps.
///
/// Owned by its scene; main thread only.
class PhysicsWorld {
public:
    /// Gravity a new world starts with: 9.8 m/s^2 downwards.
    static constexpr Vec2 DEFAULT_GRAVITY{0.0f, -980.0f};

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Points per second squared.
    void setGravity(const Vec2& gravity);
    Vec2 getGravity() const { return gravity_; }
    /// Time factor of the simulation: each frame advances it by dt x speed (0.5 is slow motion,
    /// 0 freezes it). Negative values are treated as 0.
    void setSpeed(float speed);
    float getSpeed() const { return speed_; }

    /// A copy of the bodies in the world, in the order they joined; each entry keeps its body
    /// alive, so the list may be walked while bodies are removed.
    std::vector<RefPtr<PhysicsBody>> getAllBodies() const;
    std::size_t getBodyCount() const { return bodies_.size(); }
    /// Puts a body with a node into this world (leaving any other world first). Bodies join on
    /// their own when their node enters this world's scene; this is for the rare manual case.
    void addBody(PhysicsBody* body);
    /// Takes a body out of the world; its node keeps it. Does nothing for a body of another world.
    void removeBody(PhysicsBody* body);
    void removeAllBodies();

    Scene& getScene() const { return scene_; }

    /// One step of `dt` seconds of game time (scaled by the speed). Called by the scheduler;
    /// tests and benchmarks may call it directly.
    void step(float dt);
    /// True while Box2D is inside its step (inside its callbacks).
    bool isLocked() const;

private:
    friend class PhysicsBody;

    void createBox2DBody(PhysicsBody& body);
    void syncNodesToBodies();
    /// Replaces the capsules of a sweeping body's last step by those of the path from `before`
    /// (world points) through its noted points to where it is now.
    void sweep(PhysicsBody& body, const Vec2& before, const AffineTransform& parent);
    void syncBodiesToNodes();
    void deliverContacts();

    Scene& scene_;
    std::unique_ptr<ContactRecorder> recorder_;
    std::unique_ptr<b2World> world_;
    std::vector<RefPtr<PhysicsBody>> bodies_;
    Vec2 gravity_ = DEFAULT_GRAVITY;
    float speed_ = 1.0f;
};

}  // namespace engine
