// Game scene: the blender. A jar rises from below the screen, everything that flies is sucked
// into it (whole foods score, special targets take effect) while waves come five times as fast
// and the blade is taken away; after the jar has sunk again the show is removed.
#include <vector>

#include "KravixMainScene.h"
#include "LibVantrel/NodeUtil.h"
#include "LibVantrel/SpriteLoader.h"
#include "Target.h"
#include "WB_MotionStreak.h"
#include "action/Actions.h"
#include "core/Director.h"
#include "event/EventDispatcher.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "render/Sprite.h"

namespace {

constexpr float FAST_SPAWN_SHARE = 0.2f;
constexpr float JAR_TRAVEL = 1.0f;
constexpr float JAR_PAUSE = 0.5f;
constexpr float JAR_HEIGHT = 0.9f;
constexpr int JAR_Z_ORDER = 20;
constexpr int LID_Z_ORDER = -1;
constexpr int MIX_Z_ORDER = -2;
constexpr int TWISTER_Z_ORDER = 11;
constexpr float TWISTER_OVERSIZE = 2.2f;
constexpr float TWISTER_TURN = 15.0f;
constexpr float TWISTER_TURN_TIME = 0.3f;
constexpr float FLIGHT_UP = 0.7f;
constexpr float FLIGHT_DOWN = 0.2f;
constexpr float MIX_FADE_IN = 0.3f;
constexpr float MIX_FADE_OUT = 0.4f;
constexpr float MIX_STEP = 0.3f;
constexpr const char* MIX_PICTURES[] = {"mix1.png", "mix2.png", "mix3.png"};

engine::Sprite* loadOrEmpty(const char* picture) {
    engine::Sprite* sprite = Vantrel::SpriteLoader::loadSprite(picture);
    // A missing picture leaves a hole in the show; the timing and the rules stay the same.
    return sprite != nullptr ? sprite : engine::Sprite::create();
}

}  // namespace

void KravixMainScene::blenderWasTouched() {
    unschedule(SPAWN_KEY);
    schedule([this](float elapsed) { spawnNewFood(elapsed); }, spawnInterval * FAST_SPAWN_SHARE, SPAWN_KEY);

    // No slicing while the jar is up: the listener goes and so does the blade.
    if (bladeListener) {
        engine::Director::getInstance()->getEventDispatcher().removeEventListener(bladeListener.get());
        bladeListener.reset();
    }
    blenderActive = true;
    if (bladeStreak != nullptr) bladeStreak->setTouchEnded();
    if (bladeBody != nullptr) {
        if (engine::PhysicsBody* physics = bladeBody->getPhysicsBody()) physics->removeFromWorld();
        removeBladeBody();
    }
    bladeBody = nullptr;
    bladeStreak = nullptr;

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    engine::Sprite* jar = loadOrEmpty("blender.png");
    jar->setScale(Vantrel::NodeUtil::scaleWhenFittingPercentOfOtherNodeHeight(jar, this, JAR_HEIGHT));
    addChild(jar, JAR_Z_ORDER);
    const engine::Size jarSize = jar->getBoundingBox().size;
    const engine::Size belowScreen{0.0f, -jarSize.height};
    Vantrel::NodeUtil::placeOnBottomCenter(jar, &belowScreen);

    engine::Sprite* lid = loadOrEmpty("blender-up.png");
    jar->addChild(lid, LID_Z_ORDER);
    const engine::Size lidMargin{-0.03f * jarSize.width, -0.032f * jarSize.height};
    Vantrel::NodeUtil::placeOnTopCenter(lid, &lidMargin);

    engine::Sprite* mixes[std::size(MIX_PICTURES)] = {};
    const engine::Size mixMargin{-0.03f * jarSize.width, 0.098f * jarSize.height};
    for (std::size_t i = 0; i < std::size(MIX_PICTURES); ++i) {
        mixes[i] = loadOrEmpty(MIX_PICTURES[i]);
        jar->addChild(mixes[i], MIX_Z_ORDER);
        Vantrel::NodeUtil::placeOnMiddleCenter(mixes[i], &mixMargin);
        mixes[i]->setOpacity(0);
    }

    engine::Sprite* twister = loadOrEmpty("twister.png");
    addChild(twister, TWISTER_Z_ORDER);
    Vantrel::NodeUtil::fitToScreen(twister);
    twister->setScale(twister->getScaleX() * TWISTER_OVERSIZE, twister->getScaleY() * TWISTER_OVERSIZE);
    Vantrel::NodeUtil::placeOnMiddleCenter(twister);
    twister->setOpacity(0);

    const float d = JAR_TRAVEL;
    const engine::Vec2 centre{0.5f * visible.width, 0.5f * visible.height};
    const engine::Vec2 belowCentre{0.5f * visible.width, -0.5f * visible.height};

    // Rise: everything that flies now goes into the jar, and the whirl appears.
    auto* suckIn = engine::CallFunc::create([this, twister, d] {
        // A copy: the walk starts flights whose ends remove bodies from the world.
        const auto bodies =
            physicsWorld != nullptr ? physicsWorld->getAllBodies() : std::vector<engine::RefPtr<engine::PhysicsBody>>{};
        for (const engine::RefPtr<engine::PhysicsBody>& body : bodies) {
            const unsigned mask = body->getContactTestBitmask();
            if (mask == ContactCategories::BLADE_MASK) {
                // A blade built since the trigger (a cleaver cut in the same swipe) is let go.
                if (bladeBody != nullptr) {
                    if (engine::PhysicsBody* physics = bladeBody->getPhysicsBody()) {
                        physics->setDynamic(true);
                        physics->setContactTestBitmask(ContactCategories::RELEASED_BLADE_MASK);
                    }
                }
                if (bladeStreak != nullptr) bladeStreak->setTouchEnded();
                bladeBody = nullptr;
                bladeStreak = nullptr;
            } else if (mask == ContactCategories::TARGET_MASK || mask == ContactCategories::FRAGMENT_MASK) {
                moveFoodsToBlenderThenRemove(body.get());
            }
        }
        twister->runAction(engine::FadeIn::create(d));
        twister->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(TWISTER_TURN_TIME, TWISTER_TURN)));
    });
    // Sink: normal pace and the blade come back.
    auto* giveBack = engine::CallFunc::create([this, twister, d] {
        unschedule(SPAWN_KEY);
        scheduleSpawning();
        // A game that ended meanwhile keeps its blade away.
        if (!gameOver) setupBladeListener(false);
        blenderActive = false;
        twister->runAction(engine::FadeOut::create(d));
    });
    auto* clearAway = engine::CallFunc::create([jar, lid, mixes, twister] {
        for (engine::Sprite* mix : mixes) mix->removeFromParentAndCleanup(true);
        lid->removeFromParentAndCleanup(true);
        twister->removeFromParentAndCleanup(true);
        jar->removeFromParentAndCleanup(true);
    });
    jar->runAction(engine::Sequence::create(engine::Spawn::create(engine::MoveTo::create(d, centre), suckIn),
                                            engine::DelayTime::create(JAR_PAUSE),
                                            engine::Spawn::create(engine::MoveTo::create(d, belowCentre), giveBack),
                                            clearAway));

    // The contents flash one after the other while the jar stands in the middle.
    float t = d;
    for (engine::Sprite* mix : mixes) {
        mix->runAction(engine::Sequence::create(engine::DelayTime::create(t), engine::FadeIn::create(MIX_FADE_IN),
                                                engine::FadeOut::create(MIX_FADE_OUT)));
        t += MIX_STEP;
    }
}

void KravixMainScene::moveFoodsToBlenderThenRemove(engine::PhysicsBody* body) {
    if (body == nullptr || body->getNode() == nullptr) return;
    engine::Node* node = body->getNode();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::RefPtr<engine::PhysicsBody> keptBody(body);
    auto* swallow = engine::CallFunc::create([this, keptBody, node] {
        if (keptBody->getContactTestBitmask() == ContactCategories::TARGET_MASK) {
            targetWasHit(dynamic_cast<Target*>(node->getParent()), true);
            return;
        }
        // A half scores nothing: it just disappears into the jar.
        const engine::RefPtr<engine::Node> keep(node);
        node->removeAllChildrenWithCleanup(true);
        node->removeFromParentAndCleanup(true);
    });
    const engine::Vec2 jarTop{0.5f * visible.width, 0.9f * visible.height};
    const engine::Vec2 jarMiddle{0.5f * visible.width, 0.5f * visible.height};
    auto* rise = engine::EaseExponentialOut::create(engine::MoveTo::create(FLIGHT_UP, jarTop));
    node->runAction(engine::Sequence::create(rise, engine::MoveTo::create(FLIGHT_DOWN, jarMiddle), swallow));
}
