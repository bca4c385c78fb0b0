// The shows of the game scene run on a bare layer: what they tell through their callbacks, and
// when, is all a scene can rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContactCategories.h"
#include "Effects/BlenderShow.h"
#include "Effects/BonusStage.h"
#include "Effects/RefrigeratorShow.h"
#include "Effects/TimedPowerUpShow.h"
#include "Food/FoodDAO.h"
#include "PowerUpFixture.h"
#include "Target.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ProgressNode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NodeHandle.h"
#include "engine/scene/Scene.h"

namespace {

// Gives a show a bare stage in place of the game scene. startStage has to run first, because
// placeBody and childrenAtZ use the layer it stores. Both stored pointers are plain ones into the
// running scene and own nothing.
class ShowsOnTheirOwn : public PowerUpTest {
protected:
    /// A running scene with a physics world (no gravity) and an empty layer in it.
    engine::Layer* startStage() {
        engine::Scene* scene = engine::Scene::createWithPhysics();
        world_ = scene->getPhysicsWorld();
        // Without gravity, whatever a test places stays put until the show moves it.
        world_->setGravity({0.0f, 0.0f});
        stage_ = engine::Layer::create();
        scene->addChild(stage_);
        engine::Director::getInstance()->runWithScene(scene);
        runFrames(1);
        return stage_;
    }
    /// A node with a static box whose contact-test mask is `mask`, at `where` on the stage.
    engine::Node* placeBody(unsigned mask, const engine::Vec2& where) {
        engine::PhysicsBody* body = engine::PhysicsBody::createBox({40.0f, 40.0f});
        body->setDynamic(false);
        // With no collisions and a static body, the box neither falls nor pushes others; the
        // contact-test mask is what sets one kind of body apart from another.
        body->setCollisionBitmask(0);
        body->setContactTestBitmask(mask);
        engine::Node* node = engine::Node::create();
        node->setPhysicsBody(body);
        stage_->addChild(node, 15);
        node->setPosition(where);
        return node;
    }
    // The fixture's childrenAt looks at the children of the game, and here there is none, so the
    // stage needs its own count.
    int childrenAtZ(int zOrder) const {
        int count = 0;
        for (engine::Node* child : stage_->getChildren()) count += child->getLocalZOrder() == zOrder ? 1 : 0;
        return count;
    }

    engine::Layer* stage_ = nullptr;
    engine::PhysicsWorld* world_ = nullptr;
};

TEST_F(ShowsOnTheirOwn, BlenderMeetsTheBladeSwallowsWhatFliesAndSinksOnTime) {
    startStage();
    Target* target = Target::create(FoodDAO::getInstance(1)->findFoodByPosition(1));
    ASSERT_NE(target, nullptr);
    stage_->addChild(target, 15);
    target->getModel()->setPosition(300.0f, 600.0f);
    // The handle does not keep the node alive and reads null once the node is destroyed, which is
    // how the test sees that the half is gone.
    const engine::NodeHandle<engine::Node> half(placeBody(ContactCategories::FRAGMENT_MASK, {1500.0f, 400.0f}));
    placeBody(ContactCategories::BLADE_MASK, {900.0f, 500.0f});
    // The floor must cause no callback: later just one target has been swallowed and one blade
    // met.
    placeBody(ContactCategories::FLOOR_MASK, {960.0f, -540.0f});

    int bladesMet = 0;
    int sinkings = 0;
    std::vector<Target*> swallowed;
    BlenderShow::Callbacks callbacks;
    callbacks.bladeMet = [&] { ++bladesMet; };
    callbacks.targetSwallowed = [&](Target* arrived) {
        swallowed.push_back(arrived);
        // The callback takes the arrived target off the stage, as its receiver.
        arrived->removeFromParentAndCleanup(true);
    };
    callbacks.sinking = [&] { ++sinkings; };
    BlenderShow show(*stage_, callbacks);
    show.start(world_);
    EXPECT_EQ(childrenAtZ(20), 1);  // the jar
    EXPECT_EQ(childrenAtZ(11), 1);  // the whirl

    runFrames(1);  // the jar starts to rise
    EXPECT_EQ(bladesMet, 1);
    EXPECT_TRUE(swallowed.empty());

    // Together with the first frame this makes 61 frames, past the arrival at 1 + 54 = 55 but
    // before the jar sinks at 90.
    runSeconds(1.0f);  // a flight takes 0.9 s
    ASSERT_EQ(swallowed.size(), 1u);
    // Only the address is compared, since the callback has already removed the target.
    EXPECT_EQ(swallowed[0], target);
    drainPool();
    EXPECT_EQ(half.get(), nullptr);  // a half just disappears
    EXPECT_EQ(sinkings, 0);

    runSeconds(0.6f);  // the jar sinks from 1.5 s on
    EXPECT_EQ(sinkings, 1);
    // The total is now 1 + 60 + 36 + 60 = 157 frames, past the 150 of the whole show, so jar and
    // whirl must be gone and no callback may have come twice.
    runSeconds(1.0f);
    EXPECT_EQ(childrenAtZ(20), 0);
    EXPECT_EQ(childrenAtZ(11), 0);
    EXPECT_EQ(sinkings, 1);
    EXPECT_EQ(bladesMet, 1);
}

TEST_F(ShowsOnTheirOwn, IceMeltsOnTimeAndARenewedOverlayCancelsTheOldOne) {
    startStage();
    std::vector<int> meltedAtFrame;
    int frame = 0;
    // The callback notes the current frame each time a piece melts, so the list gives both the
    // number of pieces and their times.
    RefrigeratorShow show(*stage_, RefrigeratorShow::Callbacks{[&] { meltedAtFrame.push_back(frame); }});
    const auto run = [&](float seconds) {
        for (int i = 0; i < frames(seconds); ++i) {
            // Counting before the frame runs makes a callback inside it record that frame's own
            // number.
            ++frame;
            runFrames(1);
        }
    };

    show.start(false);
    const engine::NodeHandle<engine::Node> first(show.getIceLayer());
    run(5.0f);
    EXPECT_TRUE(meltedAtFrame.empty());

    // Renewed five seconds in: the old pieces go and never melt.
    show.start(true);
    const int renewedAt = frame;
    drainPool();
    EXPECT_EQ(first.get(), nullptr);
    ASSERT_NE(show.getIceLayer(), nullptr);
    // 636 frames after the renewal nothing may have melted. The first overlay would have started
    // to melt 642 frames after its own start, which is only 342 after the renewal, so an empty
    // list shows that it was cancelled.
    run(10.6f);
    EXPECT_TRUE(meltedAtFrame.empty());

    // The snow melts first, 10.7 s after the renewal; the other six pieces follow by 11.4 s.
    run(1.0f);
    ASSERT_EQ(meltedAtFrame.size(), 7u);
    // Renewed at frame 300, the first piece is due at frame 942 and the last at 984, each within
    // two frames.
    EXPECT_NEAR(meltedAtFrame.front() - renewedAt, frames(10.7f), 2);
    EXPECT_NEAR(meltedAtFrame.back() - renewedAt, frames(11.4f), 2);
    EXPECT_EQ(show.getIceLayer()->getChildrenCount(), 0u);  // it stays, empty
}

TEST_F(ShowsOnTheirOwn, ARenewedCountdownEndsOnceTenSecondsAfterTheLastStart) {
    startStage();
    int ended = 0;
    TimedPowerUpShow show(*stage_, TimedPowerUpShow::Callbacks{[&] { ++ended; }});
    show.startCountdown("clock.png");
    const engine::NodeHandle<engine::ProgressNode> first(show.getCountdown());
    ASSERT_TRUE(first);
    runSeconds(4.0f);

    show.startCountdown("clock2.png");
    drainPool();
    EXPECT_EQ(first.get(), nullptr);
    ASSERT_NE(show.getCountdown(), nullptr);
    EXPECT_EQ(show.getCountdown()->getParent(), stage_);
    // By now 13.9 s have passed since the first start, so a first countdown left running would
    // have reported its end already.
    runSeconds(9.9f);
    EXPECT_EQ(ended, 0);
    // 594 + 12 = 606 frames after the restart, just past the 600 it lasts.
    runSeconds(0.2f);
    EXPECT_EQ(ended, 1);
    EXPECT_NE(show.getCountdown(), nullptr);  // it stays, empty
    runSeconds(5.0f);
    EXPECT_EQ(ended, 1);

    // The badge and its flash remove themselves.
    const std::size_t before = stage_->getChildrenCount();
    show.playBadge("2x.png", *stage_);
    EXPECT_EQ(stage_->getChildrenCount(), before + 2);
    runSeconds(0.7f);
    EXPECT_EQ(stage_->getChildrenCount(), before);
}

TEST_F(ShowsOnTheirOwn, BonusStageAsksForItsPiecesAtOnceAndEndsAfterTenSeconds) {
    startStage();
    std::vector<std::string> asked;
    int ended = 0;
    BonusStage::Callbacks callbacks;
    callbacks.startCountdown = [&](const char* picture) { asked.push_back(std::string("countdown ") + picture); };
    // The message text is ignored; its style and delay are recorded.
    callbacks.showMessage = [&](const char*, const char* style, float delay) {
        asked.push_back(std::string("message ") + style + " " + std::to_string(delay));
    };
    callbacks.showBackground = [&](const char* picture) { asked.push_back(std::string("background ") + picture); };
    callbacks.ended = [&] { ++ended; };
    BonusStage stage(*stage_, callbacks);
    stage.start();
    // No frame has run since start, so the three requests must have been made inside the call, and
    // in this order. The delay passes through std::to_string on both sides, so the two texts match
    // exactly.
    EXPECT_EQ(asked, (std::vector<std::string>{"countdown clock2.png", "message instruction " + std::to_string(0.1f),
                                               "background Bg-natal.png"}));
    runSeconds(9.9f);
    EXPECT_EQ(ended, 0);
    runSeconds(0.2f);
    EXPECT_EQ(ended, 1);
    // A further second shows that the end is reported once and not again in later frames.
    runSeconds(1.0f);
    EXPECT_EQ(ended, 1);
}

}  // namespace
