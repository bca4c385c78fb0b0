/*
 * Turns SDL events into engine input and into flags for the host, such as quit or a size change.
 * Positions are first brought to pixels, then converted to design points by the function given at
 * construction. Between events it remembers whether the mouse button is down and which fingers are
 * touching, so moves and releases count only after an accepted press. The window geometry
 * therefore has to be set before positions are translated, and again whenever the size changes.
 */
#include "InputTranslator.h"

#include "engine/event/KeyCode.h"

// toPoints is called without a check and must not be empty; inView may be, and then every position
// counts as inside.
InputTranslator::InputTranslator(PixelToPoints toPoints, PixelInView inView)
    : toPoints_(std::move(toPoints)), inView_(std::move(inView)) {}

// Sizes below 1 are raised to 1, which keeps the divisions in the mouse conversions from dividing
// by zero.
void InputTranslator::setWindowGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    windowWidth_ = static_cast<float>(windowWidth > 0 ? windowWidth : 1);
    windowHeight_ = static_cast<float>(windowHeight > 0 ? windowHeight : 1);
    pixelWidth_ = static_cast<float>(pixelWidth > 0 ? pixelWidth : 1);
    pixelHeight_ = static_cast<float>(pixelHeight > 0 ? pixelHeight : 1);
}

// Mouse positions come in window units, which differ from pixels on a high-density display: in a
// window 1280 wide with 2560 pixels, x = 100 becomes pixel 200.
engine::Vec2 InputTranslator::mouseToPoints(int x, int y) const {
    return toPoints_(static_cast<float>(x) * pixelWidth_ / windowWidth_,
                     static_cast<float>(y) * pixelHeight_ / windowHeight_);
}

// SDL gives finger positions as fractions of the window, so they need only the pixel size: 0.25 of
// 2560 pixels is 640.
engine::Vec2 InputTranslator::fingerToPoints(float x, float y) const {
    return toPoints_(x * pixelWidth_, y * pixelHeight_);
}

bool InputTranslator::mouseInView(int x, int y) const {
    if (!inView_) return true;
    return inView_(static_cast<float>(x) * pixelWidth_ / windowWidth_,
                   static_cast<float>(y) * pixelHeight_ / windowHeight_);
}

bool InputTranslator::fingerInView(float x, float y) const {
    if (!inView_) return true;
    return inView_(x * pixelWidth_, y * pixelHeight_);
}

// Keys without a case become KeyCode::Other, so they still reach the engine as key events.
int InputTranslator::keyCodeFor(SDL_Keycode key) {
    using engine::KeyCode;
    KeyCode code = KeyCode::Other;
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: code = KeyCode::Back; break;
        case SDLK_MENU:
        case SDLK_APPLICATION: code = KeyCode::Menu; break;
        case SDLK_F1: code = KeyCode::Settings; break;
        case SDLK_F11: code = KeyCode::F11; break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: code = KeyCode::Enter; break;
        case SDLK_SPACE: code = KeyCode::Space; break;
        case SDLK_LEFT: code = KeyCode::Left; break;
        case SDLK_RIGHT: code = KeyCode::Right; break;
        case SDLK_UP: code = KeyCode::Up; break;
        case SDLK_DOWN: code = KeyCode::Down; break;
        default: break;
    }
    return static_cast<int>(code);
}

// Each event yields at most one input. An event that is of no interest leaves the result as it was
// constructed.
InputTranslator::Result InputTranslator::translate(const SDL_Event& event) {
    Result result;
    auto touch = [&](InputEvent::Kind kind, int id, engine::Vec2 location) {
        InputEvent input;
        input.kind = kind;
        input.touchId = id;
        input.location = location;
        result.input.push_back(input);
    };

    switch (event.type) {
        case SDL_QUIT: result.quit = true; break;

        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports a touch as a mouse click; the finger events carry it already.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
            if (!mouseInView(event.button.x, event.button.y)) break;  // a click on a bar
            // Set only after the view test, so a press on a bar leaves it false and the drag and
            // release that follow are dropped too.
            mouseDown_ = true;
            touch(InputEvent::Kind::TouchDown, kMouseTouchId, mouseToPoints(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            // No view test here: a drag that began inside may leave the view and still be
            // followed.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            touch(InputEvent::Kind::TouchMove, kMouseTouchId, mouseToPoints(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            touch(InputEvent::Kind::TouchUp, kMouseTouchId, mouseToPoints(event.button.x, event.button.y));
            break;

        case SDL_FINGERDOWN: {
            // Skips touches that SDL makes up from the mouse, which the mouse cases handle, and a
            // second press of a finger already down.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || fingers_.count(event.tfinger.fingerId) != 0) break;
            if (!fingerInView(event.tfinger.x, event.tfinger.y)) break;
            const int id = nextFingerId_++;
            // SDL's finger ids are mapped to small numbers, which stay the same for as long as the
            // finger is down.
            fingers_[event.tfinger.fingerId] = id;
            touch(InputEvent::Kind::TouchDown, id, fingerToPoints(event.tfinger.x, event.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION: {
            const auto it = fingers_.find(event.tfinger.fingerId);
            // An unknown finger is one whose press was refused, so its moves are ignored.
            if (it == fingers_.end()) break;
            touch(InputEvent::Kind::TouchMove, it->second, fingerToPoints(event.tfinger.x, event.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            const auto it = fingers_.find(event.tfinger.fingerId);
            if (it == fingers_.end()) break;
            touch(InputEvent::Kind::TouchUp, it->second, fingerToPoints(event.tfinger.x, event.tfinger.y));
            fingers_.erase(it);
            // Numbering restarts only when no finger is left, so a number in use is never given
            // out again. With fingers 1 and 2 down, lifting 1 and touching again gives 3.
            if (fingers_.empty()) nextFingerId_ = 1;
            break;
        }

        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key makes SDL repeat the key-down event; only the first press counts.
            if (event.key.repeat != 0) break;
            InputEvent input;
            input.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyPress : InputEvent::Kind::KeyRelease;
            input.keyCode = keyCodeFor(event.key.keysym.sym);
            result.input.push_back(input);
            // F11 goes both ways: to the engine as a key, and to the host as a request to switch
            // fullscreen.
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) result.toggleFullscreen = true;
            break;
        }

        // Window changes are only flagged here; acting on them is left to the caller.
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) result.enterBackground = true;
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) result.enterForeground = true;
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) result.quit = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) result.lostFocus = true;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) result.sizeChanged = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND: result.enterBackground = true; break;
        case SDL_APP_WILLENTERFOREGROUND: result.enterForeground = true; break;
        case SDL_APP_TERMINATING: result.quit = true; break;
        default: break;
    }
    return result;
}
