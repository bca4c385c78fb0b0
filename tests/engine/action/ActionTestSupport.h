#pragma once

#include "EngineFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace actiontest {

/// A running scene with one node on it; `frame()` counts the frames run so far.
class ActionTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        testsupport::EngineTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        node = engine::Node::create();
        scene->addChild(node);
    }

    /// Runs `count` frames of 1/60 s.
    void run(int count) {
        for (int i = 0; i < count; ++i) {
            ++frames;
            runFrames(1);
        }
    }

    int frame() const { return frames; }

    engine::Scene* scene = nullptr;
    engine::Node* node = nullptr;

private:
    int frames = 0;
};

}  // namespace actiontest
