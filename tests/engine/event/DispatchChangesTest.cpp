/*
 * Checks that a dispatch stays correct when its own callbacks change what it is walking over. The
 * tests register listeners on nodes of the running scene, send touches by hand, and compare the
 * shared log with the exact order expected. Removals take effect at once, additions wait for the
 * next dispatch, and an open claim ends when its node leaves the scene. Several handlers replace
 * the fixture's default ones, so their log entries may lack the touch id.
 */
#include <gtest/gtest.h>

#include "EventTestSupport.h"
#include "engine/core/RefPtr.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventListenerCustom.h"

namespace {

using Strings = std::vector<std::string>;

// Listeners and nodes added, removed or destroyed from inside callbacks, during a dispatch.
class DispatchChanges : public eventtest::EventTest {};

TEST_F(DispatchChanges, ListenerRemovingItselfAndALaterOneFromItsCallback) {
    engine::Node* top = addNode(scene, 2);
    engine::Node* middle = addNode(scene, 1);
    engine::Node* bottom = addNode(scene, 0);
    // The middle node sits between the two others in hearing order, so its listener is still
    // waiting its turn when the top one removes it.
    auto* middleListener = listenOn(middle, "middle");
    auto* topListener = touchListener("top", false, false);
    topListener->onTouchBegan = [&, topListener](engine::Touch*, engine::Event*) {
        log.emplace_back("top:began");
        // The listener is removed while its own callback is running, so the dispatcher has to keep
        // it alive until the dispatch is over.
        dispatcher().removeEventListener(topListener);
        dispatcher().removeEventListener(middleListener);
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(topListener, top);
    listenOn(bottom, "bottom");
    engine::RefPtr<engine::EventListener> watch(topListener);
    dispatcher().dispatchTouchBegan(0, {1.0f, 1.0f});
    EXPECT_EQ(log, (Strings{"top:began", "bottom:began0"}));
    EXPECT_FALSE(topListener->isRegistered());
    // The dispatcher let go of its reference once the dispatch was over.
    EXPECT_EQ(topListener->getReferenceCount(), 2u);  // the pool and the watcher
    log.clear();
    // The bottom listener does not claim the touch, so the tap adds a began entry but no ended
    // one.
    tap(1);
    EXPECT_EQ(log, (Strings{"bottom:began1"}));
}

TEST_F(DispatchChanges, ListenerAddedDuringADispatchHearsTheNextOne) {
    engine::Node* node = addNode(scene, 0);
    engine::Node* upper = addNode(scene, 1);
    auto* adder = touchListener("adder", false, false);
    bool added = false;
    adder->onTouchBegan = [&](engine::Touch* touch, engine::Event*) {
        log.push_back("adder:began" + std::to_string(touch->getId()));
        if (!added) {
            added = true;
            // The new listener sits on the lower node, so its turn in drawing order is still to
            // come in this dispatch. It must stay silent for touch 0 all the same and first hear
            // touch 1.
            listenOn(node, "late", true, false);
        }
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(adder, upper);
    dispatcher().dispatchTouchBegan(0, {1.0f, 1.0f});
    dispatcher().dispatchTouchBegan(1, {1.0f, 1.0f});
    EXPECT_EQ(log, (Strings{"adder:began0", "adder:began1", "late:began1"}));
}

TEST_F(DispatchChanges, RemovedAndAddedAgainInTheSameDispatchIsRegisteredOnce) {
    engine::Node* node = addNode(scene, 0);
    auto* listener = touchListener("again", false, false);
    listener->onTouchBegan = [&, listener](engine::Touch* touch, engine::Event*) {
        log.push_back("again:began" + std::to_string(touch->getId()));
        if (touch->getId() == 0) {
            // Removing and adding back must leave a single registration: one entry for touch 0
            // shows the listener is not called again in the same dispatch, and one for touch 1
            // shows it is not stored twice.
            dispatcher().removeEventListener(listener);
            dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        }
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    dispatcher().dispatchTouchBegan(0, {1.0f, 1.0f});
    dispatcher().dispatchTouchBegan(1, {1.0f, 1.0f});
    EXPECT_EQ(log, (Strings{"again:began0", "again:began1"}));
}

TEST_F(DispatchChanges, NodeDestroyedInItsOwnTouchHandlerMidGesture) {
    // The claimer's node goes away between touch-down and lift: the claim is dropped.
    engine::Node* victim = addNode(scene, 1);
    engine::Node* below = addNode(scene, 0);
    auto* listener = touchListener("victim", true, false);
    // Replaces the default handler after the claim has been set up by the default onTouchBegan.
    // The raw victim pointer is dead once this has run, so a second call would touch freed memory.
    listener->onTouchMoved = [&](engine::Touch*, engine::Event*) {
        log.emplace_back("victim:moved");
        victim->removeFromParentAndCleanup(true);  // last reference: the node is destroyed here
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, victim);
    listenOn(below, "below", true, false);
    dispatcher().dispatchTouchBegan(0, {1.0f, 1.0f});
    dispatcher().dispatchTouchMoved(0, {2.0f, 1.0f});
    dispatcher().dispatchTouchMoved(0, {3.0f, 1.0f});
    dispatcher().dispatchTouchEnded(0, {3.0f, 1.0f});
    // The lower listener claims too and still gets the very move in which the victim died, then
    // the second move and the lift.
    EXPECT_EQ(log, (Strings{"victim:began0", "below:began0", "victim:moved", "below:moved0", "below:moved0",
                            "below:ended0"}));
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(DispatchChanges, ClaimerNodeRemovedBetweenEventsLosesTheTouch) {
    // The extra reference keeps the node alive after its removal, so that it can be added to the
    // scene again below.
    engine::RefPtr<engine::Node> node(addNode(scene, 0));
    listenOn(node.get(), "node", true, true);
    dispatcher().dispatchTouchBegan(0, {1.0f, 1.0f});
    node->removeFromParentAndCleanup(true);
    dispatcher().dispatchTouchMoved(0, {2.0f, 1.0f});
    scene->addChild(node.get());
    dispatcher().dispatchTouchEnded(0, {2.0f, 1.0f});
    // Coming back before the lift does not restore the claim, so neither the move nor the end is
    // heard.
    EXPECT_EQ(log, (Strings{"node:began0"}));
    node.reset();
}

TEST_F(DispatchChanges, NodeDestroyedWhileItsClaimIsOpen) {
    engine::Node* node = addNode(scene, 0);
    listenOn(node, "node", true, true);
    dispatcher().dispatchTouchBegan(0, {1.0f, 1.0f});
    // Nothing but the scene holds the node, so this destroys it while touch 0 is still claimed.
    scene->removeAllChildren();
    dispatcher().dispatchTouchMoved(0, {2.0f, 1.0f});
    dispatcher().dispatchTouchEnded(0, {2.0f, 1.0f});
    EXPECT_EQ(log, (Strings{"node:began0"}));
}

TEST_F(DispatchChanges, RemovingEveryListenerFromACallback) {
    listenOn(addNode(scene, 1), "first");
    auto* wiper = touchListener("wiper", false, false);
    wiper->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        log.emplace_back("wiper");
        dispatcher().removeAllEventListeners();
        // Answering true after the wipe must not open a claim: the default onTouchEnded would
        // otherwise log "wiper:ended0" when the tap lifts.
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(wiper, addNode(scene, 2));
    listenOn(addNode(scene, 0), "last");
    tap();
    tap();
    EXPECT_EQ(log, (Strings{"wiper"}));
}

TEST_F(DispatchChanges, CustomEventDispatchedFromATouchHandlerAndRemovedInside) {
    // The dialog: a button raises "Dialog_was_closed", whose subscriber drops the overlay's
    // listener while the touch is still being dispatched.
    engine::Node* overlay = addNode(scene, 999999999);
    auto* overlayListener = listenOn(overlay, "overlay", true, true);
    // As a child with a positive z the button is drawn over the overlay, so it hears the touch
    // first and, by swallowing, hides it from the overlay.
    engine::Node* button = addNode(overlay, 1);
    auto* buttonListener = touchListener("button", true, true);
    buttonListener->onTouchEnded = [&](engine::Touch*, engine::Event*) {
        log.emplace_back("button:ended");
        // The custom event runs to its end inside this call, nested in the touch dispatch. The
        // overlay's listener is therefore gone before the next line removes the overlay and the
        // button with it.
        dispatcher().dispatchCustomEvent("Dialog_was_closed", button);
        overlay->removeFromParentAndCleanup(true);
    };
    dispatcher().addEventListenerWithSceneGraphPriority(buttonListener, button);
    auto* closed = engine::EventListenerCustom::create("Dialog_was_closed", [&](engine::EventCustom* event) {
        log.emplace_back("closed");
        EXPECT_EQ(event->getUserData(), button);
        dispatcher().removeEventListener(overlayListener);
    });
    dispatcher().addEventListenerWithFixedPriority(closed, 1);
    tap();
    // Both listeners have gone by now, so the second tap leaves no trace in the log.
    tap(1);
    EXPECT_EQ(log, (Strings{"button:began0", "button:ended", "closed"}));
}

}  // namespace
