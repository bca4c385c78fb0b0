#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

/// The showcase's only layer: a gradient background, a spinning square, a square sliding to
/// and fro, and a marker that follows the touch.
class ShowcaseScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static ShowcaseScene* create();

private:
    bool init() override;
};
