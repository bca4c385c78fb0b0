/*
 * Checks the dispatcher beyond touches: key codes, custom events found by name, and an event kind
 * defined right here in the tests. Listeners are bound either to a node, whose life and drawing
 * order they follow, or to a fixed priority. Dispatch is synchronous, which is why the tests can
 * pass pointers to local variables and check results straight after the call.
 */
#include <gtest/gtest.h>

#include "ErrorLogCheck.h"
#include "EventTestSupport.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"

namespace {

using Strings = std::vector<std::string>;

class KeyboardAndCustom : public eventtest::EventTest {};

// Keys are sent as plain integers and arrive as KeyCode values, so 18 has to be the value of Menu.
// Settings and Back are released without a press before them, and the releases are delivered all
// the same.
TEST_F(KeyboardAndCustom, KeyCodesArriveAsTheyWereSent) {
    engine::Node* layer = addNode(scene, 0);
    auto* listener = engine::EventListenerKeyboard::create();
    std::vector<std::pair<engine::KeyCode, bool>> keys;
    listener->onKeyPressed = [&](engine::KeyCode code, engine::Event*) { keys.emplace_back(code, true); };
    listener->onKeyReleased = [&](engine::KeyCode code, engine::Event*) { keys.emplace_back(code, false); };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
    dispatcher().dispatchKeyPressed(18);
    dispatcher().dispatchKeyReleased(18);
    dispatcher().dispatchKeyReleased(static_cast<int>(engine::KeyCode::Settings));
    dispatcher().dispatchKeyReleased(static_cast<int>(engine::KeyCode::Back));
    const std::vector<std::pair<engine::KeyCode, bool>> expected{{engine::KeyCode::Menu, true},
                                                                 {engine::KeyCode::Menu, false},
                                                                 {engine::KeyCode::Settings, false},
                                                                 {engine::KeyCode::Back, false}};
    EXPECT_EQ(keys, expected);
}

TEST_F(KeyboardAndCustom, KeyboardListenerGoesWithItsNode) {
    engine::Node* layer = addNode(scene, 0);
    int heard = 0;
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [&](engine::KeyCode, engine::Event*) { ++heard; };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
    // The listener is never removed by hand; taking its node away must be enough to silence it.
    layer->removeFromParentAndCleanup(true);
    dispatcher().dispatchKeyReleased(18);
    EXPECT_EQ(heard, 0);
}

TEST_F(KeyboardAndCustom, CustomEventsGoByNameWithTheirUserDataSynchronously) {
    int payload = 5;
    // Registers a listener that logs its tag, the event name and the number behind the user data.
    // The tag is captured by value because the callback runs long after this lambda has returned.
    auto subscribe = [&](const std::string& eventName, const std::string& tag) {
        auto* listener = engine::EventListenerCustom::create(eventName, [this, tag](engine::EventCustom* event) {
            // The user data comes back as an untyped pointer, so sender and subscriber must agree
            // on the type, here int.
            log.push_back(tag + ":" + event->getEventName() + ":" +
                          std::to_string(*static_cast<int*>(event->getUserData())));
        });
        dispatcher().addEventListenerWithFixedPriority(listener, 1);
        return listener;
    };
    subscribe("Dialog_was_closed", "first");
    subscribe("Language_was_chosen", "language");
    subscribe("Dialog_was_closed", "second");
    dispatcher().dispatchCustomEvent("Dialog_was_closed", &payload);
    // Marks the point where dispatchCustomEvent came back. Its last place in the log proves that
    // both subscribers had already run.
    log.emplace_back("returned");
    // Both subscribers have priority 1, so they are called in the order they were added.
    EXPECT_EQ(log, (Strings{"first:Dialog_was_closed:5", "second:Dialog_was_closed:5", "returned"}));

    log.clear();
    // Drops both subscribers of this one name; the language subscriber stays and still hears its
    // own event.
    dispatcher().removeCustomEventListeners("Dialog_was_closed");
    dispatcher().dispatchCustomEvent("Dialog_was_closed", &payload);
    dispatcher().dispatchCustomEvent("Language_was_chosen", &payload);
    EXPECT_EQ(log, (Strings{"language:Language_was_chosen:5"}));
}

TEST_F(KeyboardAndCustom, StoppingPropagationEndsTheDispatch) {
    for (const char* tag : {"a", "b"}) {
        auto* listener = engine::EventListenerCustom::create("ping", [this, tag](engine::EventCustom* event) {
            log.emplace_back(tag);
            // Both listeners stop the event and share one priority, so the one added first is the
            // only one to run.
            event->stopPropagation();
        });
        dispatcher().addEventListenerWithFixedPriority(listener, 1);
    }
    dispatcher().dispatchCustomEvent("ping");
    EXPECT_EQ(log, (Strings{"a"}));
}

TEST_F(KeyboardAndCustom, RegisteringTwiceIsRefused) {
    testsupport::expectErrorLog("EventDispatcher: the listener is already registered");
    // The capture has to exist before the second registration, because that call is what writes
    // the message.
    testsupport::LogCapture capture;
    auto* listener =
        engine::EventListenerCustom::create("ping", [this](engine::EventCustom*) { log.emplace_back("ping"); });
    dispatcher().addEventListenerWithFixedPriority(listener, 1);
    // The different priority makes no difference: the second registration is turned down and the
    // first stays in force, so one ping is logged once.
    dispatcher().addEventListenerWithFixedPriority(listener, 2);
    dispatcher().dispatchCustomEvent("ping");
    EXPECT_EQ(log, (Strings{"ping"}));
    EXPECT_TRUE(capture.containsSubstring("already registered"));
}

// A kind of event of another module: listeners are found by their listener id alone.
class ContactEvent : public engine::Event {
public:
    // The id string must match the one given by ContactListener, as it is what joins the event to
    // its listeners.
    ContactEvent() : engine::Event(Type::PhysicsContact, "__test_contact") {}
};

class ContactListener : public engine::EventListener {
public:
    // The constructor is private, so listeners are made here and handed to the autorelease pool;
    // registering one gives the dispatcher its own hold on it.
    static ContactListener* create(std::vector<std::string>& log, std::string name) {
        auto* listener = new ContactListener(log, std::move(name));
        listener->autorelease();
        return listener;
    }

protected:
    void onEvent(engine::Event& event) override {
        log_.push_back(name_ + (event.getType() == engine::Event::Type::PhysicsContact ? ":contact" : ":other"));
    }

private:
    ContactListener(std::vector<std::string>& log, std::string name)
        : engine::EventListener(Type::PhysicsContact, "__test_contact"), log_(log), name_(std::move(name)) {}
    // A reference to the fixture's log, which must outlive the listener.
    std::vector<std::string>& log_;
    std::string name_;
};

TEST_F(KeyboardAndCustom, OtherModulesAddEventKindsByListenerId) {
    engine::Node* lower = addNode(scene, 0);
    engine::Node* upper = addNode(scene, 1);
    dispatcher().addEventListenerWithSceneGraphPriority(ContactListener::create(log, "lower"), lower);
    dispatcher().addEventListenerWithSceneGraphPriority(ContactListener::create(log, "upper"), upper);
    // This listener shares the upper node but has another listener id, so the contact event must
    // pass it by.
    listenOn(upper, "touch");
    ContactEvent event;
    dispatcher().dispatchEvent(&event);
    // The lower listener was added first, yet the upper one comes first: drawing order rules for
    // this event kind as it does for touches.
    EXPECT_EQ(log, (Strings{"upper:contact", "lower:contact"}));
}

}  // namespace
