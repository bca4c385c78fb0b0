#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <vector>

#include "InputEvent.h"

/// Turns SDL events into engine input (touches in design points, engine key codes) and into
/// the few things the host itself handles (quit, fullscreen, background and foreground).
/// Holds which fingers are down; needs no window, so it is tested with synthetic events.
class InputTranslator {
public:
    /// Converts a drawable pixel (origin top-left, y down) to design points (y up).
    using PixelToPoints = std::function<engine::Vec2(float pixelX, float pixelY)>;
    /// Whether a drawable pixel lies on the game's view (not on a letterbox or pillarbox bar).
    using PixelInView = std::function<bool(float pixelX, float pixelY)>;

    struct Result {
        std::vector<InputEvent> input;
        bool quit = false;
        bool toggleFullscreen = false;
        bool enterBackground = false;
        bool enterForeground = false;
        /// The window lost the keyboard focus (another window came to the front).
        bool lostFocus = false;
        /// The drawable changed size (a resize, a fullscreen switch).
        bool sizeChanged = false;
    };

    /// Without `inView` every pixel counts as part of the view. A touch that begins on a bar is
    /// left out with all its moves; one that began on the view is followed onto the bars.
    explicit InputTranslator(PixelToPoints toPoints, PixelInView inView = nullptr);

    /// Mouse positions come in window units, fingers as fractions of the window; both become
    /// drawable pixels with these sizes (they differ on high-density screens).
    void setWindowGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    Result translate(const SDL_Event& event);

    /// The engine key code (an engine::KeyCode value) of an SDL key.
    static int keyCodeFor(SDL_Keycode key);

    /// Touch id of the mouse.
    static constexpr int kMouseTouchId = 0;

private:
    engine::Vec2 mouseToPoints(int x, int y) const;
    engine::Vec2 fingerToPoints(float x, float y) const;
    bool mouseInView(int x, int y) const;
    bool fingerInView(float x, float y) const;

    PixelToPoints toPoints_;
    PixelInView inView_;
    float windowWidth_ = 1.0f;
    float windowHeight_ = 1.0f;
    float pixelWidth_ = 1.0f;
    float pixelHeight_ = 1.0f;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
    int nextFingerId_ = 1;
};
