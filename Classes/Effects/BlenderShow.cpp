// The blender's show: the jar, its lid and contents, the whirl, and the flights into the jar.
//
// Timeline, from `start` (d = 1 s):
//   0 s    the jar rises from below the screen to the middle; everything that flies is sent on
//          its way into the jar, and the whirl fades in and spins;
//   1.0 s  the contents flash one after the other (1.0, 1.3 and 1.6 s) while the jar stands;
//   1.5 s  the jar sinks again and the whirl fades out (the game gets its blade back);
//   2.5 s  every node of the show is removed.
// A food flies 0.7 s up to the top of the jar and 0.2 s down into it.
#include "Effects/BlenderShow.h"

#include <iterator>
#include <utility>
#include <vector>

#include "ContactCategories.h"
#include "LibVantrel/NodeUtil.h"
#include "LibVantrel/SpriteLoader.h"
#include "Target.h"
#include "engine/action/Actions.h"
#include "engine/core/RefPtr.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

namespace {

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

BlenderShow::BlenderShow(engine::Node& stage, Callbacks callbacks) : stage_(stage), callbacks_(std::move(callbacks)) {}

void BlenderShow::start(engine::PhysicsWorld* world) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    engine::Sprite* jar = loadOrEmpty("blender.png");
    jar->setScale(Vantrel::NodeUtil::scaleWhenFittingPercentOfOtherNodeHeight(jar, &stage_, JAR_HEIGHT));
    stage_.addChild(jar, JAR_Z_ORDER);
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
    stage_.addChild(twister, TWISTER_Z_ORDER);
    Vantrel::NodeUtil::fitToScreen(twister);
    twister->setScale(twister->getScaleX() * TWISTER_OVERSIZE, twister->getScaleY() * TWISTER_OVERSIZE);
    Vantrel::NodeUtil::placeOnMiddleCenter(twister);
    twister->setOpacity(0);

    const float d = JAR_TRAVEL;
    const engine::Vec2 centre{0.5f * visible.width, 0.5f * visible.height};
    const engine::Vec2 belowCentre{0.5f * visible.width, -0.5f * visible.height};

    // The show's nodes are the stage's children and its closures run on them, so they never
    // outlive the stage, which owns this show.
    auto* rise = engine::CallFunc::create([this, world, twister, d] {
        suckIn(world);
        twister->runAction(engine::FadeIn::create(d));
        twister->runAction(engine::RepeatForever::create(engine::RotateBy::create(TWISTER_TURN_TIME, TWISTER_TURN)));
    });
    auto* sink = engine::CallFunc::create([this, twister, d] {
        if (callbacks_.sinking) callbacks_.sinking();
        twister->runAction(engine::FadeOut::create(d));
    });
    auto* clearAway = engine::CallFunc::create([jar, lid, mixes, twister] {
        for (engine::Sprite* mix : mixes) mix->removeFromParentAndCleanup(true);
        lid->removeFromParentAndCleanup(true);
        twister->removeFromParentAndCleanup(true);
        jar->removeFromParentAndCleanup(true);
    });
    jar->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(d, centre), rise), engine::DelayTime::create(JAR_PAUSE),
        engine::Spawn::create(engine::MoveTo::create(d, belowCentre), sink), clearAway));

    // The contents flash one after the other while the jar stands in the middle.
    float t = d;
    for (engine::Sprite* mix : mixes) {
        mix->runAction(engine::Sequence::create(engine::DelayTime::create(t), engine::FadeIn::create(MIX_FADE_IN),
                                                engine::FadeOut::create(MIX_FADE_OUT)));
        t += MIX_STEP;
    }
}

void BlenderShow::suckIn(engine::PhysicsWorld* world) {
    // A copy: the walk starts flights whose ends remove bodies from the world.
    const auto bodies = world != nullptr ? world->getAllBodies() : std::vector<engine::RefPtr<engine::PhysicsBody>>{};
    for (const engine::RefPtr<engine::PhysicsBody>& body : bodies) {
        const unsigned mask = body->getContactTestBitmask();
        if (mask == ContactCategories::BLADE_MASK) {
            if (callbacks_.bladeMet) callbacks_.bladeMet();
        } else if (mask == ContactCategories::TARGET_MASK || mask == ContactCategories::FRAGMENT_MASK) {
            swallow(body.get());
        }
        // The floor and blades let go already stay where they are.
    }
}

void BlenderShow::swallow(engine::PhysicsBody* body) {
    if (body == nullptr || body->getNode() == nullptr) return;
    engine::Node* node = body->getNode();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::RefPtr<engine::PhysicsBody> keptBody(body);
    auto* arrive = engine::CallFunc::create([this, keptBody, node] {
        if (keptBody->getContactTestBitmask() == ContactCategories::TARGET_MASK) {
            if (callbacks_.targetSwallowed) callbacks_.targetSwallowed(dynamic_cast<Target*>(node->getParent()));
            return;
        }
        // A half scores nothing: it just disappears into the jar.
        const engine::RefPtr<engine::Node> keep(node);
        node->removeAllChildrenWithCleanup(true);
        node->removeFromParentAndCleanup(true);
    });
    const engine::Vec2 jarTop{0.5f * visible.width, 0.9f * visible.height};
    const engine::Vec2 jarMiddle{0.5f * visible.width, 0.5f * visible.height};
    auto* up = engine::EaseExponentialOut::create(engine::MoveTo::create(FLIGHT_UP, jarTop));
    node->runAction(engine::Sequence::create(up, engine::MoveTo::create(FLIGHT_DOWN, jarMiddle), arrive));
}
