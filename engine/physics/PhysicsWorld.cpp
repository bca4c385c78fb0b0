#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/physics/EventPhysicsContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/internal/ContactRecorder.h"
#include "engine/physics/internal/PhysicsUnits.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Box2D's recommended iteration counts; sensors need no more.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// After every other per-frame update (actions come first), so the step sees this frame's moves.
constexpr int kStepPriority = std::numeric_limits<int>::max();

AffineTransform parentToWorld(const Node& node) {
    const Node* parent = node.getParent();
    return parent != nullptr ? parent->getNodeToWorldTransform() : AffineTransform::identity();
}

bool sameTransform(const AffineTransform& x, const AffineTransform& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

/// Counter-clockwise angle of the parent's x axis in world space, in radians.
float parentAngle(const AffineTransform& t) { return std::atan2(t.b, t.a); }

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      recorder_(std::make_unique<ContactRecorder>()),
      world_(std::make_unique<b2World>(physics::toMetres(DEFAULT_GRAVITY))) {
    // Sleeping bodies stop reporting sensor overlaps; nothing here rests for long anyway.
    world_->SetAllowSleeping(false);
    world_->SetContactFilter(recorder_.get());
    world_->SetContactListener(recorder_.get());
    Director::getInstance()->getScheduler().scheduleUpdate(
        [this](float dt) {
            if (scene_.isRunning()) step(dt);
        },
        this, kStepPriority, false);
}

PhysicsWorld::~PhysicsWorld() {
    Director::getInstance()->getScheduler().unscheduleUpdate(this);
    removeAllBodies();
    // Queued contacts still hold references; drop them while the bodies are out of the world.
    (void)recorder_->takeEntries();
}

void PhysicsWorld::setGravity(const Vec2& gravity) {
    gravity_ = gravity;
    world_->SetGravity(physics::toMetres(gravity));
}

void PhysicsWorld::setSpeed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }

std::vector<RefPtr<PhysicsBody>> PhysicsWorld::getAllBodies() const { return bodies_; }

bool PhysicsWorld::isLocked() const { return world_->IsLocked(); }

void PhysicsWorld::addBody(PhysicsBody* body) {
    if (body == nullptr) return;
    if (body->world_ == this) return;
    if (body->node_ == nullptr) {
        logMessage(LogLevel::Error, "PhysicsWorld::addBody: the body has no node; attach it with Node::setPhysicsBody");
        return;
    }
    if (isLocked()) {
        logMessage(LogLevel::Error, "PhysicsWorld::addBody: called inside the physics step; add it after the step");
        return;
    }
    if (body->world_ != nullptr) body->world_->removeBody(body);
    bodies_.emplace_back(body);
    body->world_ = this;
    ++body->worldGeneration_;
    createBox2DBody(*body);
}

void PhysicsWorld::createBox2DBody(PhysicsBody& body) {
    const Node& node = *body.node_;
    const AffineTransform parent = parentToWorld(node);
    const Vec2 position = parent.apply(node.getPosition());
    const float angle = parentAngle(parent) + physics::clockwiseDegreesToAngle(node.getRotation());

    b2BodyDef def;
    def.type = body.dynamic_ ? b2_dynamicBody : b2_staticBody;
    def.position = physics::toMetres(position);
    def.angle = angle;
    if (body.dynamic_) {
        def.linearVelocity = physics::toMetres(body.velocity_);
        def.angularVelocity = -degreesToRadians(body.angularVelocity_);
    }
    def.fixedRotation = !body.rotationEnabled_;
    def.allowSleep = false;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
    b2Body* b2body = world_->CreateBody(&def);

    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fixture;
    const PhysicsShape& shape = body.shape_;
    if (shape.getType() == PhysicsShape::Type::Circle) {
        circle.m_radius = physics::toMetres(shape.getRadius());
        fixture.shape = &circle;
    } else {
        box.SetAsBox(physics::toMetres(shape.getBoxSize().width * 0.5f),
                     physics::toMetres(shape.getBoxSize().height * 0.5f));
        fixture.shape = &box;
    }
    fixture.density = body.material_.density * physics::kDensityScale;
    fixture.friction = body.material_.friction;
    fixture.restitution = body.material_.restitution;
    fixture.isSensor = body.isSensor();
    fixture.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
    b2body->CreateFixture(&fixture);

    body.b2body_ = b2body;
    body.applyMassToBody();

    PhysicsBody::NodeSync& sync = body.sync_;
    sync.nodePosition = node.getPosition();
    sync.nodeRotation = node.getRotation();
    sync.parentTransform = parent;
    sync.bodyPosition = Vec2{def.position.x, def.position.y};
    sync.bodyAngle = angle;
    sync.valid = true;
}

void PhysicsWorld::removeBody(PhysicsBody* body) {
    if (body == nullptr || body->world_ != this) return;
    if (isLocked()) {
        logMessage(LogLevel::Error,
                   "PhysicsWorld::removeBody: called inside the physics step; remove it after the step");
        return;
    }
    // Keep what the simulation knew, so the body resumes the same way if it joins again.
    if (body->dynamic_) {
        body->velocity_ = body->getVelocity();
        body->angularVelocity_ = body->getAngularVelocity();
    }
    body->position_ = body->getPosition();
    body->rotation_ = body->getRotation();
    world_->DestroyBody(body->b2body_);
    body->b2body_ = nullptr;
    body->sweepFixtures_.clear();  // destroyed with the b2Body
    body->pendingPath_.clear();
    body->world_ = nullptr;
    body->sync_.valid = false;
    // Last, since this may drop the final reference to the body.
    const auto it = std::find(bodies_.begin(), bodies_.end(), body);
    if (it != bodies_.end()) bodies_.erase(it);
}

void PhysicsWorld::removeAllBodies() {
    const std::vector<RefPtr<PhysicsBody>> leaving = bodies_;
    for (const RefPtr<PhysicsBody>& body : leaving) removeBody(body.get());
}

// --- the step --------------------------------------------------------------------------------

void PhysicsWorld::step(float dt) {
    const float scaled = dt * speed_;
    if (!(scaled > 0.0f)) return;
    syncNodesToBodies();
    // Locked phase: contacts are delivered after the step; nothing is created or destroyed
    // inside Box2D's callbacks (the recorder only writes them down).
    world_->Step(scaled, kVelocityIterations, kPositionIterations);
    syncBodiesToNodes();
    deliverContacts();
}

void PhysicsWorld::syncNodesToBodies() {
    for (const RefPtr<PhysicsBody>& bodyRef : bodies_) {
        PhysicsBody& body = *bodyRef;
        const Node* node = body.node_;
        if (node == nullptr || body.b2body_ == nullptr) continue;
        PhysicsBody::NodeSync& sync = body.sync_;
        const AffineTransform parent = parentToWorld(*node);
        const bool parentSame = sync.valid && sameTransform(parent, sync.parentTransform);
        const bool moved = !parentSame || node->getPosition() != sync.nodePosition;
        const bool turned = !parentSame || node->getRotation() != sync.nodeRotation;
        sync.parentTransform = parent;
        const Vec2 before = physics::toPoints(body.b2body_->GetPosition());
        if (!moved && !turned) {
            if (body.sweeping_ || !body.sweepFixtures_.empty()) sweep(body, before, parent);
            continue;
        }
        b2Body& b2body = *body.b2body_;
        const b2Vec2 position = moved ? physics::toMetres(parent.apply(node->getPosition())) : b2body.GetPosition();
        const float angle =
            turned ? parentAngle(parent) + physics::clockwiseDegreesToAngle(node->getRotation()) : b2body.GetAngle();
        b2body.SetTransform(position, angle);
        sync.nodePosition = node->getPosition();
        sync.nodeRotation = node->getRotation();
        sync.bodyPosition = Vec2{position.x, position.y};
        sync.bodyAngle = angle;
        sync.valid = true;
        if (body.sweeping_ || !body.sweepFixtures_.empty()) sweep(body, before, parent);
    }
}

void PhysicsWorld::sweep(PhysicsBody& body, const Vec2& before, const AffineTransform& parent) {
    body.removeSweepFixtures();
    body.sweptPath_.clear();
    b2Body& b2body = *body.b2body_;
    const PhysicsShape& shape = body.shape_;
    if (!body.sweeping_ || body.dynamic_ || shape.getType() != PhysicsShape::Type::Circle) {
        body.pendingPath_.clear();
        return;
    }

    // The path in world points: where the body was, every point it passed, where it is now.
    std::vector<Vec2>& path = body.sweptPath_;
    path.push_back(before);
    auto addPoint = [&path](const Vec2& point) {
        // Pieces shorter than a tenth of a point add nothing the circles do not already cover.
        if (path.back().distance(point) >= 0.1f) path.push_back(point);
    };
    for (const Vec2& point : body.pendingPath_) addPoint(parent.apply(point));
    body.pendingPath_.clear();
    addPoint(physics::toPoints(b2body.GetPosition()));
    if (path.size() < 2) return;

    // A capsule along each piece: a box as long as the piece and as wide as the circle, and a
    // circle at each piece's start; the body's own circle stands at the end of the last piece.
    const float radius = physics::toMetres(shape.getRadius());
    const b2Transform& transform = b2body.GetTransform();
    b2FixtureDef fixture;
    fixture.density = 0.0f;  // the sweep adds no mass
    fixture.friction = body.material_.friction;
    fixture.restitution = body.material_.restitution;
    fixture.isSensor = body.isSensor();
    fixture.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const b2Vec2 from = b2MulT(transform, physics::toMetres(path[i]));
        const b2Vec2 to = b2MulT(transform, physics::toMetres(path[i + 1]));
        b2CircleShape joint;
        joint.m_p = from;
        joint.m_radius = radius;
        fixture.shape = &joint;
        body.sweepFixtures_.push_back(b2body.CreateFixture(&fixture));

        const b2Vec2 along = to - from;
        const float length = along.Length();
        if (length < b2_linearSlop) continue;
        b2PolygonShape piece;
        piece.SetAsBox(0.5f * length, radius, 0.5f * (from + to), std::atan2(along.y, along.x));
        fixture.shape = &piece;
        body.sweepFixtures_.push_back(b2body.CreateFixture(&fixture));
    }
}

void PhysicsWorld::syncBodiesToNodes() {
    for (const RefPtr<PhysicsBody>& bodyRef : bodies_) {
        PhysicsBody& body = *bodyRef;
        Node* node = body.node_;
        if (node == nullptr || body.b2body_ == nullptr || !body.dynamic_) continue;
        PhysicsBody::NodeSync& sync = body.sync_;
        const b2Vec2 position = body.b2body_->GetPosition();
        const float angle = body.b2body_->GetAngle();
        // Writing back only what changed keeps a node turned by an action free of round-trip
        // drift while its body does not spin.
        if (position.x != sync.bodyPosition.x || position.y != sync.bodyPosition.y) {
            node->setPosition(sync.parentTransform.inverse().apply(physics::toPoints(position)));
            sync.nodePosition = node->getPosition();
            sync.bodyPosition = Vec2{position.x, position.y};
        }
        if (angle != sync.bodyAngle) {
            node->setRotation(physics::angleToClockwiseDegrees(angle - parentAngle(sync.parentTransform)));
            sync.nodeRotation = node->getRotation();
            sync.bodyAngle = angle;
        }
    }
}

void PhysicsWorld::deliverContacts() {
    if (recorder_->empty()) return;
    // The entries keep their bodies alive until the whole batch is delivered.
    const std::vector<ContactRecorder::Entry> entries = recorder_->takeEntries();
    EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();
    for (const ContactRecorder::Entry& entry : entries) {
        PhysicsContact contact(*this, *entry.a, *entry.b, entry.generationA, entry.generationB);
        // A handler earlier in this batch may have taken either body out of the world.
        if (!contact.isValid()) continue;
        EventPhysicsContact event(contact);
        dispatcher.dispatchEvent(&event);
    }
}

}  // namespace engine
