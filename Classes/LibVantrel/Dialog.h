#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {
class Event;
class EventCustom;
class EventListenerCustom;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class GradientLayer;
class Menu;
}  // namespace engine

namespace Vantrel {

/// The modal pop-up every dialog of the game derives from: a picture (the frame) carrying a
/// menu of buttons, shown on a dimming overlay above everything that swallows every touch that
/// reaches it. Pops in with an elastic scale and a fade; closing raises "Dialog_was_closed"
/// (user data: the dialog) once. Main thread only.
///
/// Use: factory -> set the scale -> `addCloseButton` -> `show` -> subscribe if wanted.
class Dialog : public engine::Sprite {
public:
    static constexpr int OVERLAY_Z_ORDER = 999999999;
    static constexpr float ENTRANCE_DURATION = 0.5f;
    static constexpr float EXIT_STEP_DURATION = 0.15f;
    static constexpr float ELASTIC_PERIOD = 0.3f;
    static constexpr float CLOSE_BUTTON_SPIN_DURATION = 1.0f;

    /// A dialog whose frame is the picture file `fileName`; null when it cannot be loaded.
    /// Autoreleased: the scene graph keeps it once shown.
    static Dialog* create(const std::string& fileName);
    /// The same with the frame `frameName` of the sprite-frame cache.
    static Dialog* createWithSpriteFrameName(const std::string& frameName);

    ~Dialog() override;

    /// Makes `menu`, covering the frame exactly. Subclasses call this first, then add buttons.
    virtual void initMenu();
    engine::Menu* getMenu() const { return menu; }

    /// A button of the picture `imageName` that closes the dialog, at `position` (fractions of
    /// the dialog, (1, 1) the top-right corner); it turns once about the vertical axis.
    void addCloseButton(const std::string& imageName, const engine::Vec2& position);
    /// Shows the dialog modally in `parent`, or in the running scene when null. Does nothing
    /// when the dialog already has a parent.
    void show(engine::Node* parent);
    /// Plays the click, raises "Dialog_was_closed", shrinks and fades the dialog, then takes the
    /// overlay (and so the dialog) off the screen. A second call while closing does nothing.
    /// `sender` is not used.
    void close(engine::Ref* sender);
    /// Calls `callback` for every "Dialog_was_closed" event. The subscription ends with the dialog.
    void onDialogWasClosed(std::function<void(engine::EventCustom*)> callback);
    /// The button click sound, once.
    void clickSound();

    engine::GradientLayer* getOverlay() const { return overlay; }

    /// What the back key (Escape on the desktop) does while this dialog is the topmost one shown:
    /// what its close button does, unless a dialog says otherwise. The key goes no further, so
    /// neither a dialog below nor the scene acts on it too.
    virtual void backKeyWasPressed();

protected:
    Dialog() = default;
    /// The frame from the picture file `fileName`.
    bool initWithFile(const std::string& fileName);
    /// The frame from the sprite-frame cache.
    bool initWithSpriteFrameName(const std::string& frameName);
    /// A cached frame of that name if there is one, else the picture file: what the factories of
    /// the game's dialogs use.
    bool initWithImageName(const std::string& name);

    /// Holds every button; a child of the dialog.
    engine::Menu* menu = nullptr;
    /// The latest subscription made by `onDialogWasClosed`.
    engine::EventListenerCustom* dialogClosedListener = nullptr;
    /// The dimming layer made by `show`; the dialog is its child while shown. Held by the scene graph.
    engine::GradientLayer* overlay = nullptr;
    /// Swallows the touches that reach the overlay; made by the first `show`.
    engine::EventListenerTouchOneByOne* overlayTouchListener = nullptr;

private:
    void raiseClosed();
    void takeOverlayAway();
    void listenForBackKey();

    /// The back key while the dialog is shown; made by the first `show`.
    engine::EventListenerKeyboard* backKeyListener_ = nullptr;
    /// Set when the back key closed the dialog, so that a second press in the same frame (before
    /// the overlay leaves) does not close it twice.
    bool closedByBackKey_ = false;
    /// Set by the first `close`: the dialog shrinks and fades for a moment before it goes, and a
    /// second close in that time does nothing.
    bool closing_ = false;

    /// Every subscription, so that none outlives the dialog.
    std::vector<engine::EventListenerCustom*> closedListeners_;
};

}  // namespace Vantrel
