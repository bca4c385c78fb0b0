/*
 * Shared base for the event tests: it puts an empty scene on the director and offers short ways to
 * add nodes, build logging listeners and send touches. Callbacks append to one log, so a test can
 * compare both what was heard and in which order.
 */
#pragma once

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eventtest {

/// A running scene and helpers that build named touch listeners which write what they receive
/// into `log` ("name:began", "name:moved" ...).
class EventTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        testsupport::EngineTest::SetUp();
        scene = engine::Scene::create();
        // The scene has to be running, since listeners on nodes outside the running scene hear
        // nothing.
        engine::Director::getInstance()->runWithScene(scene);
    }

    engine::EventDispatcher& dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

    // The parent keeps the node alive; the returned pointer is valid after removal only if the
    // test holds a reference of its own.
    engine::Node* addNode(engine::Node* parent, int z) {
        engine::Node* node = engine::Node::create();
        parent->addChild(node, z);
        return node;
    }

    // Returns the listener unregistered, so a test can replace callbacks first. The claims value
    // is the answer of onTouchBegan: with false, no moved, ended or cancelled follows. Swallowing
    // matters only for a touch that is claimed.
    engine::EventListenerTouchOneByOne* touchListener(const std::string& name, bool claims, bool swallows) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The name is copied because the callback outlives this call; the log is reached through
        // the fixture.
        listener->onTouchBegan = [this, name, claims](engine::Touch* touch, engine::Event*) {
            log.push_back(name + ":began" + std::to_string(touch->getId()));
            return claims;
        };
        listener->onTouchMoved = [this, name](engine::Touch* touch, engine::Event*) {
            log.push_back(name + ":moved" + std::to_string(touch->getId()));
        };
        listener->onTouchEnded = [this, name](engine::Touch* touch, engine::Event*) {
            log.push_back(name + ":ended" + std::to_string(touch->getId()));
        };
        listener->onTouchCancelled = [this, name](engine::Touch* touch, engine::Event*) {
            log.push_back(name + ":cancelled" + std::to_string(touch->getId()));
        };
        return listener;
    }

    engine::EventListenerTouchOneByOne* listenOn(engine::Node* node, const std::string& name, bool claims = false,
                                                 bool swallows = false) {
        auto* listener = touchListener(name, claims, swallows);
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    void tap(int id = 0) {
        // Down and up at one point with no move between; a claiming listener logs two entries,
        // another one just the first.
        dispatcher().dispatchTouchBegan(id, {10.0f, 10.0f});
        dispatcher().dispatchTouchEnded(id, {10.0f, 10.0f});
    }

    engine::Scene* scene = nullptr;
    std::vector<std::string> log;
};

}  // namespace eventtest
