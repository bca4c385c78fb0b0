#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A full-screen container: content size is the visible size, positioned by its origin.
class Layer : public Node {
public:
    static Layer* create();

protected:
    Layer() = default;
    bool init() override;
};

}  // namespace engine
