#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace engine {

/// A pointer to a node that some other object owns (its parent in the scene graph, as a rule):
/// it keeps no reference, and reads null once the node has been destroyed, so a holder that
/// missed the node's removal finds nothing instead of freed memory. Forgetting a node that
/// still lives (`reset`) is the holder's own decision. Main thread only.
template <typename T>
class NodeHandle {
public:
    NodeHandle() = default;
    NodeHandle(T* node) : node_(node) {  // NOLINT(google-explicit-constructor): reads like a pointer
        if (node_ != nullptr) alive_ = static_cast<const Node*>(node_)->lifeToken();
    }

    /// The node, or null once it is destroyed or was never set.
    T* get() const { return alive_ && *alive_ ? node_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }

    void reset(T* node = nullptr) { *this = NodeHandle(node); }

private:
    T* node_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

}  // namespace engine
