/*
 * Checks what happens to nodes as they enter, leave and die: the order of the hooks, the fate of
 * their actions and timers, and the switch from one scene to the next. The helper nodes write
 * their hooks or their destruction into the fixture's log, which the tests clear before the step
 * they look at. SetUp makes a running scene; adding a node to it starts the node, while a scene
 * switch waits for the next runFrames. Frames last a sixtieth of a second by the expected numbers,
 * so distances and ticks can be counted in frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ErrorLogCheck.h"
#include "engine/action/Actions.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using Strings = std::vector<std::string>;

// Writes every lifecycle hook into a shared log.
class HookNode : public engine::Node {
public:
    // The constructor is private, so nodes are made here: they come out initialised and
    // autoreleased, and outlive the next drain only if a parent or a retain holds them.
    static HookNode* create(Strings& log, std::string name) {
        auto* node = new HookNode(log, std::move(name));
        node->init();
        node->autorelease();
        return node;
    }

    void onEnter() override {
        // Written before the base call, which passes the hook on to the children, so a parent's
        // line stands above its child's.
        log_.push_back(name_ + ".enter");
        engine::Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log_.push_back(name_ + ".entered");
        engine::Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        log_.push_back(name_ + ".exitStart");
        engine::Node::onExitTransitionDidStart();
    }
    void onExit() override {
        // Here the base call comes first: the children leave inside it, and their lines are in the
        // log before this one.
        engine::Node::onExit();
        log_.push_back(name_ + ".exit");
    }
    void cleanup() override {
        log_.push_back(name_ + ".cleanup");
        engine::Node::cleanup();
    }

private:
    HookNode(Strings& log, std::string name) : log_(log), name_(std::move(name)) {}
    // Held by reference, so the log must outlive the node, which may still write to it while its
    // scene is being destroyed.
    Strings& log_;
    std::string name_;
};

// Writes its own destruction into the log.
class MortalNode : public engine::Node {
public:
    static MortalNode* create(Strings& log, std::string name) {
        auto* node = new MortalNode(log, std::move(name));
        node->init();
        node->autorelease();
        return node;
    }
    // Runs when the last reference goes, so the log tells when the node was really given up, not
    // just when it left the scene.
    ~MortalNode() override { log_.push_back(name_ + ".destroyed"); }

private:
    MortalNode(Strings& log, std::string name) : log_(log), name_(std::move(name)) {}
    Strings& log_;
    std::string name_;
};

class NodeLifecycle : public testsupport::EngineTest {
protected:
    // The base fixture is set up before the director is used. Once this is done the scene is
    // running, and a node added to it enters at once, without a frame in between.
    void SetUp() override {
        testsupport::EngineTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }

    engine::Scene* scene = nullptr;
    Strings log;
};

TEST_F(NodeLifecycle, HooksRunParentFirstOnEnterAndChildrenFirstOnExit) {
    HookNode* parent = HookNode::create(log, "parent");
    parent->addChild(HookNode::create(log, "child"));
    scene->addChild(parent);
    EXPECT_EQ(log, (Strings{"parent.enter", "child.enter", "parent.entered", "child.entered"}));
    EXPECT_TRUE(parent->isRunning());
    log.clear();
    parent->removeFromParentAndCleanup(true);
    // The exit-transition hooks come first for the whole subtree, then the exits, children first.
    EXPECT_EQ(log, (Strings{"parent.exitStart", "child.exitStart", "child.exit", "parent.exit", "parent.cleanup",
                            "child.cleanup"}));
}

TEST_F(NodeLifecycle, NodesOutsideTheRunningSceneHaveNoHooks) {
    HookNode* parent = HookNode::create(log, "parent");
    parent->addChild(HookNode::create(log, "child"));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(parent->isRunning());
}

TEST_F(NodeLifecycle, CleanupStopsActionsAndTimersOfTheWholeSubtree) {
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    engine::Node* child = engine::Node::create();
    parent->addChild(child);
    scene->addChild(parent.get());
    int ticks = 0;
    parent->runAction(engine::MoveBy::create(1.0f, engine::Vec2{60.0f, 0.0f}));
    child->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90.0f)));
    // An interval of 0 fires in every frame, hence 10 ticks in 10 frames.
    child->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    runFrames(10);
    EXPECT_EQ(ticks, 10);
    // The RefPtr keeps the parent alive after the removal, and the parent keeps the child, so both
    // can still be asked about their actions.
    parent->removeFromParentAndCleanup(true);
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    // Back on screen nothing starts again by itself.
    scene->addChild(parent.get());
    runFrames(10);
    EXPECT_EQ(ticks, 10);
    // Still the 10 points of the first 10 frames: the move was dropped, not paused.
    EXPECT_NEAR(parent->getPositionX(), 10.0f, 1e-3f);
}

TEST_F(NodeLifecycle, LeavingWithoutCleanupPausesAndComingBackResumesWhereItWas) {
    engine::RefPtr<engine::Node> node(engine::Node::create());
    scene->addChild(node.get());
    int ticks = 0;
    node->runAction(engine::MoveBy::create(1.0f, engine::Vec2{60.0f, 0.0f}));
    node->schedule([&](float) { ++ticks; }, 0.5f, "half");
    runFrames(20);
    node->removeFromParentAndCleanup(false);
    runFrames(100);
    EXPECT_NEAR(node->getPositionX(), 20.0f, 1e-3f);
    EXPECT_EQ(ticks, 0);
    scene->addChild(node.get());
    // The half-second timer had 20 of its 30 frames when the node left, so 10 more make it fire.
    // The 100 frames off screen do not count.
    runFrames(10);
    EXPECT_EQ(ticks, 1);
    runFrames(30);
    // The move has now had 20 + 10 + 30 = 60 frames, its full second.
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3f);
}

// Takes itself off its parent while being cleaned up.
class SelfDetachingNode : public engine::Node {
public:
    static SelfDetachingNode* create() {
        auto* node = new SelfDetachingNode();
        node->init();
        node->autorelease();
        return node;
    }
    void cleanup() override {
        engine::Node::cleanup();
        // The parent is still going through its children when this runs, so its list shrinks on
        // the way. The argument is false because the cleanup is already under way.
        removeFromParentAndCleanup(false);
    }

private:
    SelfDetachingNode() = default;
};

TEST_F(NodeLifecycle, CleanupSurvivesChildrenThatLeaveDuringIt) {
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    std::vector<engine::Node*> plain;
    for (int i = 0; i < 4; ++i) {
        // Leaving and plain children alternate, so that a walk by index over the live list would
        // be caught: with child 0 gone, the plain child 1 moves to place 0 and a walk going on at
        // 1 would miss it.
        parent->addChild(SelfDetachingNode::create());
        engine::Node* child = engine::Node::create();
        child->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90.0f)));
        parent->addChild(child);
        plain.push_back(child);
    }
    parent->cleanup();
    // Eight children were added, and the four that detach themselves are gone.
    EXPECT_EQ(parent->getChildrenCount(), 4u);
    for (engine::Node* child : plain) EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeLifecycle, ActionsAndTimersOfANodeNotYetOnScreenWaitForIt) {
    engine::RefPtr<engine::Node> node(engine::Node::create());
    int ticks = 0;
    node->runAction(engine::MoveBy::create(1.0f, engine::Vec2{60.0f, 0.0f}));
    // With a delay of 0 this would be due in the first frame, yet it has to wait until the node is
    // in the scene.
    node->scheduleOnce([&](float) { ++ticks; }, 0.0f, "once");
    runFrames(5);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(ticks, 0);
    scene->addChild(node.get());
    runFrames(30);
    EXPECT_EQ(ticks, 1);
    // The 5 frames before the node was added do not count: 30 frames on screen make 30 points.
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
}

TEST_F(NodeLifecycle, DestroyedNodeLeavesNothingScheduled) {
    int ticks = 0;
    {
        engine::Node* node = engine::Node::create();
        scene->addChild(node);
        node->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90.0f)));
        node->schedule([&](float) { ++ticks; }, 0.0f, "tick");
        node->scheduleUpdate();
        // A timer that removes its own node, which is destroyed inside the callback.
        node->schedule([node](float) { node->removeFromParentAndCleanup(true); }, 0.25f, "bye");
    }
    runFrames(30);
    // The quarter-second timer falls due in frame 15. The tick of that frame still counts, and the
    // 15 frames after it add none.
    EXPECT_EQ(ticks, 15);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeLifecycle, ReplacingTheSceneExitsTheOldOneAtTheNextFrame) {
    HookNode* oldContent = HookNode::create(log, "old");
    scene->addChild(oldContent);
    engine::Scene* next = engine::Scene::create();
    next->addChild(HookNode::create(log, "new"));
    // Drops the lines of the old content entering, so that the log holds the switch alone.
    log.clear();
    engine::Director::getInstance()->replaceScene(next);
    EXPECT_TRUE(log.empty());
    runFrames(1);
    // (The old scene cleans its children up once more when it is destroyed at the frame's end.)
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(Strings(log.begin(), log.begin() + 5),
              (Strings{"old.exitStart", "old.exit", "old.cleanup", "new.enter", "new.entered"}));
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), next);
}

TEST_F(NodeLifecycle, ASceneAskedForByItsBuilderIsBuiltOnceTheOldOneHasExitedAndGone) {
    scene->addChild(HookNode::create(log, "old"));
    scene->addChild(MortalNode::create(log, "old"));
    drainPool();  // as in the game, where the old scene was made frames ago
    engine::Director* director = engine::Director::getInstance();
    const unsigned long switches = director->getSceneSwitchCount();
    log.clear();
    director->replaceScene([this]() -> engine::Scene* {
        log.push_back("build");
        // The builder runs between the two scenes: the old one is gone and the new one does not
        // exist yet, so their nodes are never alive together.
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
        engine::Scene* built = engine::Scene::create();
        built->addChild(HookNode::create(log, "new"));
        return built;
    });
    EXPECT_TRUE(log.empty());  // nothing is built during the dispatch that asked
    runFrames(1);
    // (The old scene cleans its children up once more as it is destroyed.)
    EXPECT_EQ(log, (Strings{"old.exitStart", "old.exit", "old.cleanup", "old.cleanup", "old.destroyed", "build",
                            "new.enter", "new.entered"}));
    EXPECT_EQ(director->getSceneSwitchCount(), switches + 1);
    runFrames(1);
    // A frame in which no scene was asked for leaves the count as it is.
    EXPECT_EQ(director->getSceneSwitchCount(), switches + 1);
}

TEST_F(NodeLifecycle, TheLastSceneRequestOfAFrameWinsWhateverItsKind) {
    struct Case {
        const char* name;
        bool builderFirst;
    };
    for (const Case& c : {Case{"scene after builder", true}, Case{"builder after scene", false}}) {
        SCOPED_TRACE(c.name);
        engine::Director* director = engine::Director::getInstance();
        bool built = false;
        engine::Scene* fromBuilder = nullptr;
        const auto build = [&]() -> engine::Scene* {
            built = true;
            fromBuilder = engine::Scene::create();
            return fromBuilder;
        };
        // The RefPtr keeps this scene alive even where a later request takes its place, so the
        // pointer can be compared afterwards.
        engine::RefPtr<engine::Scene> plain(engine::Scene::create());
        if (c.builderFirst) {
            director->replaceScene(build);
            director->replaceScene(plain.get());
        } else {
            director->replaceScene(plain.get());
            director->replaceScene(build);
        }
        runFrames(1);
        // A builder whose request was replaced must not be called at all, so built is true only
        // where the builder came last.
        EXPECT_EQ(built, !c.builderFirst);
        EXPECT_EQ(director->getRunningScene(), c.builderFirst ? plain.get() : fromBuilder);
    }
}

TEST_F(NodeLifecycle, ABuilderThatGivesNoSceneLeavesNoneRunningAndSaysSo) {
    testsupport::expectErrorLog("Director: the next scene could not be built; no scene runs");
    testsupport::LogCapture capture;
    scene->addChild(HookNode::create(log, "old"));
    log.clear();
    engine::Director::getInstance()->replaceScene([]() -> engine::Scene* { return nullptr; });
    runFrames(1);
    // Guards the range below: on a shorter log, begin() + 3 would lie past the end.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(Strings(log.begin(), log.begin() + 3), (Strings{"old.exitStart", "old.exit", "old.cleanup"}));
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_TRUE(capture.containsSubstring("could not be built"));
    runFrames(2);  // frames without a scene are harmless
}

}  // namespace
