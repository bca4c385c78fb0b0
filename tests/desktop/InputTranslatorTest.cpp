/*
 * Feeds hand-made SDL events to an InputTranslator and checks the input events and the window and
 * lifecycle flags in its Result. A position goes from window units, or from fractions for a
 * finger, to drawable pixels and then through the function given to the constructor. The
 * translator remembers the window geometry and which touches are down, so the order of events
 * inside a test matters. The second fixture also passes a predicate that decides where a touch may
 * begin.
 */
#include <gtest/gtest.h>

#include "InputTranslator.h"
#include "engine/event/KeyCode.h"

namespace {

using Kind = InputEvent::Kind;

// A 1280x720 drawable shown in a 640x360 window (a high-density screen), design height 1080.
class InputTranslatorTest : public ::testing::Test {
protected:
    // SDL counts y downwards and design points count it upwards, hence the flip at the drawable
    // height of 720. The factor is 1080 / 720 = 1.5.
    InputTranslatorTest() : translator([](float x, float y) { return engine::Vec2{x * 1.5f, (720.0f - y) * 1.5f}; }) {
        // Window first, drawable second: a mouse position is doubled before it reaches the
        // function above.
        translator.setWindowGeometry(640, 360, 1280, 720);
    }

    // SDL_Event is a union, so the branch must fill the member that belongs to the type: motion
    // for a move, button for a press or release.
    InputTranslator::Result mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.which = which;
        } else {
            event.button.x = x;
            event.button.y = y;
            event.button.button = button;
            event.button.which = which;
        }
        return translator.translate(event);
    }

    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
    InputTranslator::Result finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return translator.translate(event);
    }

    InputTranslator::Result keyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = sym;
        event.key.repeat = repeat;
        return translator.translate(event);
    }

    InputTranslator::Result windowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return translator.translate(event);
    }

    InputTranslator translator;
};

TEST_F(InputTranslatorTest, AMouseDragIsOneTouchInDesignPointsYUp) {
    EXPECT_TRUE(mouse(SDL_MOUSEMOTION, 10, 10).input.empty());  // hovering is no touch
    // Window (320, 90) is pixel (640, 180), which gives x = 640 * 1.5 = 960 and y = (720 - 180) *
    // 1.5 = 810.
    auto down = mouse(SDL_MOUSEBUTTONDOWN, 320, 90);
    ASSERT_EQ(down.input.size(), 1u);
    EXPECT_EQ(down.input[0].kind, Kind::TouchDown);
    EXPECT_EQ(down.input[0].touchId, InputTranslator::kMouseTouchId);
    EXPECT_EQ(down.input[0].location, (engine::Vec2{960.0f, 810.0f}));
    auto move = mouse(SDL_MOUSEMOTION, 0, 360);
    ASSERT_EQ(move.input.size(), 1u);
    EXPECT_EQ(move.input[0].location, (engine::Vec2{0.0f, 0.0f}));
    // Releasing another button must not end the drag: the left release below still has to produce
    // its TouchUp.
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_RIGHT).input.empty());
    // The top right corner, pixel (1280, 0), is the design point with the largest x and y.
    auto up = mouse(SDL_MOUSEBUTTONUP, 640, 0);
    ASSERT_EQ(up.input.size(), 1u);
    EXPECT_EQ(up.input[0].kind, Kind::TouchUp);
    EXPECT_EQ(up.input[0].location, (engine::Vec2{1920.0f, 1080.0f}));
    EXPECT_TRUE(mouse(SDL_MOUSEMOTION, 1, 1).input.empty());
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONUP, 1, 1).input.empty());  // no second release
}

TEST_F(InputTranslatorTest, FingersGetTheirOwnIdsAndTheirMouseEchoIsIgnored) {
    // SDL also sends mouse events made from touches, marked with SDL_TOUCH_MOUSEID. If they were
    // let through, one finger would count as two touches.
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID).input.empty());
    auto first = finger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f);
    // The fraction (0, 1) is the bottom left corner, pixel (0, 720), and so the design origin.
    auto second = finger(SDL_FINGERDOWN, 2002, 0.0f, 1.0f);
    ASSERT_EQ(first.input.size(), 1u);
    ASSERT_EQ(second.input.size(), 1u);
    EXPECT_NE(first.input[0].touchId, second.input[0].touchId);
    // The mouse keeps an id of its own, so a finger cannot be mistaken for a drag in progress.
    EXPECT_NE(first.input[0].touchId, InputTranslator::kMouseTouchId);
    EXPECT_EQ(first.input[0].location, (engine::Vec2{960.0f, 540.0f}));
    EXPECT_EQ(second.input[0].location, (engine::Vec2{0.0f, 0.0f}));
    auto moved = finger(SDL_FINGERMOTION, 2002, 1.0f, 0.0f);
    ASSERT_EQ(moved.input.size(), 1u);
    // The id given at the press stays with the SDL finger until it is lifted, whatever other
    // fingers do.
    EXPECT_EQ(moved.input[0].touchId, second.input[0].touchId);
    EXPECT_EQ(moved.input[0].location, (engine::Vec2{1920.0f, 1080.0f}));
    auto lifted = finger(SDL_FINGERUP, 1001, 0.5f, 0.5f);
    ASSERT_EQ(lifted.input.size(), 1u);
    EXPECT_EQ(lifted.input[0].touchId, first.input[0].touchId);
    EXPECT_TRUE(finger(SDL_FINGERMOTION, 1001, 0.1f, 0.1f).input.empty());  // already up
}

TEST_F(InputTranslatorTest, KeysBecomeEngineKeyCodes) {
    struct Case {
        SDL_Keycode sym;
        engine::KeyCode code;
    };
    // Two keys may share one engine code, as Escape and the Back key do. A key without a code of
    // its own, such as the letter a, becomes Other.
    const Case cases[] = {
        {SDLK_ESCAPE, engine::KeyCode::Back},  {SDLK_AC_BACK, engine::KeyCode::Back},
        {SDLK_MENU, engine::KeyCode::Menu},    {SDLK_APPLICATION, engine::KeyCode::Menu},
        {SDLK_F1, engine::KeyCode::Settings},  {SDLK_F11, engine::KeyCode::F11},
        {SDLK_RETURN, engine::KeyCode::Enter}, {SDLK_SPACE, engine::KeyCode::Space},
        {SDLK_LEFT, engine::KeyCode::Left},    {SDLK_a, engine::KeyCode::Other},
    };
    for (const Case& c : cases) EXPECT_EQ(InputTranslator::keyCodeFor(c.sym), static_cast<int>(c.code)) << c.sym;
    // Replay scripts hold key codes as plain numbers, so renumbering the enum would change what an
    // existing script presses.
    EXPECT_EQ(InputTranslator::keyCodeFor(SDLK_MENU), 18);
    EXPECT_EQ(InputTranslator::keyCodeFor(SDLK_F1), 19);

    auto press = keyEvent(SDL_KEYDOWN, SDLK_ESCAPE);
    ASSERT_EQ(press.input.size(), 1u);
    EXPECT_EQ(press.input[0].kind, Kind::KeyPress);
    // A held key is one press and one release; the repeats between them produce nothing.
    EXPECT_TRUE(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1).input.empty());  // auto-repeat
    auto release = keyEvent(SDL_KEYUP, SDLK_ESCAPE);
    ASSERT_EQ(release.input.size(), 1u);
    EXPECT_EQ(release.input[0].kind, Kind::KeyRelease);
    // Only the press toggles. If the release did too, one stroke would switch to fullscreen and
    // straight back.
    EXPECT_TRUE(keyEvent(SDL_KEYDOWN, SDLK_F11).toggleFullscreen);
    EXPECT_FALSE(keyEvent(SDL_KEYUP, SDLK_F11).toggleFullscreen);
}

TEST_F(InputTranslatorTest, WindowAndAppEventsDriveTheLifecycle) {
    EXPECT_TRUE(windowEvent(SDL_WINDOWEVENT_MINIMIZED).enterBackground);
    EXPECT_TRUE(windowEvent(SDL_WINDOWEVENT_RESTORED).enterForeground);
    EXPECT_TRUE(windowEvent(SDL_WINDOWEVENT_CLOSE).quit);
    EXPECT_TRUE(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST).lostFocus);
    EXPECT_TRUE(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED).sizeChanged);
    // Focus events are told apart by direction: gaining focus must not raise the flag for losing
    // it.
    EXPECT_FALSE(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED).lostFocus);
    // The application events raise the same flags as the window events above. Only the type
    // matters here, so one event is used for all three.
    SDL_Event event{};
    event.type = SDL_APP_WILLENTERBACKGROUND;
    EXPECT_TRUE(translator.translate(event).enterBackground);
    event.type = SDL_APP_WILLENTERFOREGROUND;
    EXPECT_TRUE(translator.translate(event).enterForeground);
    event.type = SDL_QUIT;
    EXPECT_TRUE(translator.translate(event).quit);
}

}  // namespace

namespace {

// A 1080x1920 window showing a 1080x810 view in its middle (bars of 555 pixels above and below).
class InputTranslatorBarsTest : public ::testing::Test {
protected:
    // The first function changes nothing, so expected locations are plain window pixels with y
    // downwards. The second is true on the view only: the bars are (1920 - 810) / 2 = 555 pixels
    // high, so the view covers y from 555 up to but not including 1365.
    InputTranslatorBarsTest()
        : translator(
              [](float x, float y) {
                  return engine::Vec2{x, y};
              },
              [](float, float y) { return y >= 555.0f && y < 1365.0f; }) {
        translator.setWindowGeometry(1080, 1920, 1080, 1920);
    }
    InputTranslator::Result send(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.x = x;
            event.button.y = y;
            event.button.button = SDL_BUTTON_LEFT;
        }
        return translator.translate(event);
    }
    InputTranslator::Result fingerDown(float x, float y) {
        SDL_Event event{};
        event.type = SDL_FINGERDOWN;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = 9;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return translator.translate(event);
    }
    InputTranslator translator;
};

TEST_F(InputTranslatorBarsTest, ATouchOnABarIsLeftOutWithItsMovesAndOneOnTheViewIsFollowedOntoTheBars) {
    // The press at y = 100 is on the upper bar and starts no touch. The move and release at y =
    // 900 lie on the view, but without a press they stay silent.
    EXPECT_TRUE(send(SDL_MOUSEBUTTONDOWN, 500, 100).input.empty());
    EXPECT_TRUE(send(SDL_MOUSEMOTION, 500, 900).input.empty());
    EXPECT_TRUE(send(SDL_MOUSEBUTTONUP, 500, 900).input.empty());
    // Fingers follow the same rule: 0.95 * 1920 = 1824 is on the lower bar.
    EXPECT_TRUE(fingerDown(0.5f, 0.95f).input.empty());

    // The predicate is asked about the press alone. Once a touch has begun on the view, its move
    // to y = 1500 is reported without clamping, and its release too, or the game would believe the
    // touch still down.
    ASSERT_EQ(send(SDL_MOUSEBUTTONDOWN, 500, 900).input.size(), 1u);
    const InputTranslator::Result ontoBar = send(SDL_MOUSEMOTION, 500, 1500);
    ASSERT_EQ(ontoBar.input.size(), 1u);
    EXPECT_EQ(ontoBar.input[0].location, engine::Vec2(500.0f, 1500.0f));
    ASSERT_EQ(send(SDL_MOUSEBUTTONUP, 500, 1500).input.size(), 1u);
}

}  // namespace
