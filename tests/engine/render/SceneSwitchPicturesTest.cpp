// A scene asked for by its builder finds the texture cache without the pictures only the old
// scene held, and with the ones something else still holds.
#include <gtest/gtest.h>

#include "ErrorLogCheck.h"
#include "RenderTestSupport.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

class SceneSwitchPictures : public rendertest::RenderTest {
protected:
    /// Runs a scene showing "plain.png" and "streak.png", the second also held by `kept`.
    void runOldScene() {
        engine::Scene* old = engine::Scene::create();
        old->addChild(engine::Sprite::create("plain.png"));
        kept = engine::TextureCache::getInstance()->addImage("streak.png");
        old->addChild(engine::Sprite::createWithTexture(kept.get()));
        engine::Director::getInstance()->runWithScene(old);
        nextFrame();
    }

    /// One frame, drawn and read back when there is a renderer.
    void nextFrame() {
        if (engine::Director::getInstance()->getRenderer() != nullptr) {
            EXPECT_GT(drawFrame().width, 0);
        } else {
            runFrames(1);
        }
    }

    engine::RefPtr<engine::Texture> kept;
};

TEST_F(SceneSwitchPictures, TheOldScenesOwnPicturesLeaveTheCacheBeforeTheNewSceneIsBuilt) {
    struct Case {
        const char* name;
        bool withRenderer;
    };
    for (const Case& c : {Case{"without a renderer", false}, Case{"drawn on the software renderer", true}}) {
        SCOPED_TRACE(c.name);
        if (c.withRenderer) useSoftwareSurface(64, 36);
        runOldScene();
        engine::TextureCache* textures = engine::TextureCache::getInstance();
        ASSERT_NE(textures->getTextureForKey("plain.png"), nullptr);
        bool plainCached = true;
        bool streakCached = false;
        engine::Director::getInstance()->replaceScene([&] {
            plainCached = textures->getTextureForKey("plain.png") != nullptr;
            streakCached = textures->getTextureForKey("streak.png") != nullptr;
            engine::Scene* next = engine::Scene::create();
            next->addChild(engine::Sprite::create("plain.png"));  // loaded again, and drawn
            return next;
        });
        nextFrame();
        EXPECT_FALSE(plainCached);
        EXPECT_TRUE(streakCached);
        EXPECT_NE(textures->getTextureForKey("plain.png"), nullptr);
        kept = nullptr;
    }
}

}  // namespace

namespace {

TEST_F(SceneSwitchPictures, PicturesNamedForTheNextSceneAreLoadedInFramesOfTheirOwnAfterTheOldSceneHasGone) {
    testsupport::expectErrorLog("TextureCache: cannot find the picture \"no-such-picture.png\"");
    useSoftwareSurface(64, 36);
    engine::Scene* old = engine::Scene::create();
    old->addChild(engine::Sprite::create("plain.png"));
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(old);
    nextFrame();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    const unsigned long switchesBefore = director->getSceneSwitchCount();

    bool builtWithPicturesCached = false;
    director->replaceScene(
        [&] {
            builtWithPicturesCached = textures->getTextureForKey("streak.png") != nullptr &&
                                      textures->getTextureForKey("plain.png") != nullptr;
            engine::Scene* next = engine::Scene::create();
            next->addChild(engine::Sprite::create("streak.png"));
            next->addChild(engine::Sprite::create("plain.png"));
            return next;
        },
        {"streak.png", "no-such-picture.png", "plain.png"});

    // Frame 1: the old scene goes with its pictures; frame 2: the driver gives them back.
    nextFrame();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(textures->getTextureForKey("plain.png"), nullptr) << "the old scene's picture is still held";
    EXPECT_TRUE(director->isPreparingNextScene());
    nextFrame();
    // Then the pictures, in the order given, for a share of each frame (these small ones fit
    // in one); a missing one is skipped. The scene is not built in the same frame.
    EXPECT_EQ(director->getSceneSwitchCount(), switchesBefore);
    nextFrame();
    EXPECT_NE(textures->getTextureForKey("streak.png"), nullptr);
    EXPECT_NE(textures->getTextureForKey("plain.png"), nullptr);
    EXPECT_EQ(director->getSceneSwitchCount(), switchesBefore);
    EXPECT_FALSE(director->isPreparingNextScene());
    nextFrame();  // built now, from the cache
    EXPECT_EQ(director->getSceneSwitchCount(), switchesBefore + 1);
    EXPECT_TRUE(builtWithPicturesCached);
    ASSERT_NE(director->getRunningScene(), nullptr);

    // A plain scene asked for in the middle of the loading takes over at once.
    director->replaceScene([] { return engine::Scene::create(); }, {"plain.png", "streak.png"});
    nextFrame();
    engine::Scene* plain = engine::Scene::create();
    director->replaceScene(plain);
    EXPECT_FALSE(director->isPreparingNextScene());
    nextFrame();
    EXPECT_EQ(director->getRunningScene(), plain);
}

}  // namespace
