// PLACEHOLDER: replaced by the real physics body.
#include "physics/PhysicsBody.h"
namespace engine {
PhysicsBody::~PhysicsBody() = default;
void PhysicsBody::onAttachedToNode(Node* node) { node_ = node; }
void PhysicsBody::onDetachedFromNode(Node*) { node_ = nullptr; }
void PhysicsBody::onAttachedNodeEnter(Node*) {}
void PhysicsBody::onAttachedNodeExit(Node*) {}
}  // namespace engine
