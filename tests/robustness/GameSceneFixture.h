#pragma once

#include "KravixMainScene.h"
#include "ResourceFixture.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

/// The real game scene at level 1 on the shipped resources, with a private writable directory
/// and a fixed seed, already running for a second.
class GameSceneTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({GRUBBIT_RESOURCE_DIR});
        engine::LaunchOptions::get().seed = 17u;
        KravixMainScene::resetStaticVariables();
        engine::Director::getInstance()->runWithScene(KravixMainScene::createScene(1));
        runFrames(60);
    }
    void TearDown() override {
        engine::LaunchOptions::get().seed.reset();
        ResourceTest::TearDown();
    }
    KravixMainScene* game() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<KravixMainScene*>(child)) return layer;
        }
        return nullptr;
    }
};
