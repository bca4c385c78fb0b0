#pragma once

#include "core/Ref.h"

namespace engine {

class Node;

/// A Box2D body that follows a node (and moves it, when dynamic).
class PhysicsBody : public Ref {
public:
    ~PhysicsBody() override;

    // Called by Node; the node's scene decides which world the body lives in.
    void onAttachedToNode(Node* node);
    void onDetachedFromNode(Node* node);
    void onAttachedNodeEnter(Node* node);
    void onAttachedNodeExit(Node* node);

protected:
    PhysicsBody() = default;

private:
    Node* node_ = nullptr;
};

}  // namespace engine
