#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PicturePreloader.h"
#include "engine/scene/Layer.h"

namespace engine {
class Action;
class EventListenerKeyboard;
class Event;
class Menu;
class MenuItem;
class MenuItemSprite;
class ParticleSystem;
class PhysicsWorld;
class Ref;
class Scene;
class Sprite;
enum class KeyCode : int;
}  // namespace engine

namespace Vantrel {
class OtherGames;
}

/// The main menu: a layered background, the logo, the bobbing play button (opens the level
/// dialog), the wiggling leader-board button, the other-games button with its halo and the
/// settings button that folds out sound, rate and language. Entering it starts the title music
/// and may run the rating reminder. Main thread only.
///
/// The layer's own parts are built by the initialiser; the buttons, the keyboard listener and
/// the music come when the scene has been entered.
class TitleScene : public engine::Layer {
public:
    /// The local calendar time used by the rating reminder.
    using LocalTimeSource = std::function<std::tm()>;

    static constexpr float PANEL_FLIGHT_DURATION = 0.5f;
    static constexpr float PANEL_BUTTON_DELAY = 0.1f;
    static constexpr float PANEL_ELASTIC_PERIOD = 0.3f;
    static constexpr float MUSIC_VOLUME_ON = 0.7f;
    static constexpr float EFFECTS_VOLUME_ON = 1.0f;
    /// More stamp units than this between two visits bring up the rating dialog.
    static constexpr int RATING_REMINDER_GAP = 72;

    /// A scene with a physics world holding a new title layer. Replace the running scene with it
    /// directly, without a transition.
    static engine::Scene* createScene();
    /// The plain-file pictures the title shows at once (its backgrounds and the logo), for the
    /// director to load, a share of each frame, before the title is built.
    static std::vector<std::string> picturesToLoadFirst();
    /// The four background layers' pictures, bottom first (plain files, in no sprite sheet).
    static std::vector<std::string> backgroundPictures();
    /// The pictures of the dialogs the title's buttons open (plain files), loaded in the
    /// title's first frames so that a button's dialog opens without decoding its frame.
    static std::vector<std::string> dialogPictures();
    /// Autoreleased; null when the layer cannot be initialised.
    static TitleScene* create();
    ~TitleScene() override;

    void setPhysicsWorld(engine::PhysicsWorld* world) { physicsWorld = world; }

    void setupBackground();
    void setupLogo();
    void setupButtons();
    void setupKeyboardListener();
    /// Starts the title music and applies a remembered sound-off state.
    void setupSound();
    /// Starts loading `dialogPictures` a share of each frame (4 ms at most; the title has most
    /// of its frames to spare): the level dialog's frame took 30 ms to decode in the frame of the
    /// tap on play.
    void preloadDialogPictures();
    /// The play button's endless bobbing.
    engine::Action* getFloatingAnimation();

    // --- buttons (the sender is ignored; null is fine) --------------------------------------
    void sliceWasClicked(engine::Ref* sender);
    void boardWasClicked(engine::Ref* sender);
    /// Folds the settings panel out when it is in, and in when it is out.
    void settingsWasClicked(engine::Ref* sender);
    void rateMeWasClicked(engine::Ref* sender);
    /// Switches all sound on or off and remembers it.
    void soundWasClicked(engine::Ref* sender);
    void languageWasClicked(engine::Ref* sender);
    void clickSound();

    /// Flies one panel button out of the settings button to `target` (menu coordinates).
    void animateSettingsOut(engine::MenuItem* item, const engine::Vec2& target, float duration);
    /// Flies one panel button back into the settings button.
    void animateSettingsIn(engine::MenuItem* item, float duration);

    /// The rating reminder: opens the rating dialog when more than RATING_REMINDER_GAP units of
    /// the hour stamp separate this visit from the previous one; always stores the new stamp.
    void didYouRateMe();
    /// The hour stamp of a calendar time: year + month + 24 x day + hour + 16644730. Year and
    /// month enter with weight 1 only; the reminder depends on this exact count.
    static int hourStampOf(const std::tm& time);
    /// Replaces the clock of the rating reminder (tests); an empty function restores the real
    /// local time.
    static void setLocalTimeSource(LocalTimeSource source);

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void onKeyReleased(engine::KeyCode keyCode, engine::Event* event);

    // --- what is on screen, for tests -------------------------------------------------------
    engine::Sprite* getBackground() const { return background; }
    engine::Menu* getMainMenu() const { return mainMenu; }
    Vantrel::OtherGames* getOtherGamesButton() const { return otherGamesButton; }
    engine::ParticleSystem* getOtherGamesEmitter() const { return otherGamesEmitter; }
    engine::MenuItem* getSettingsItem() const { return settingsItem; }
    engine::MenuItem* getRateItem() const { return rateItem; }
    engine::MenuItemSprite* getSoundItem() const { return soundItem; }
    engine::MenuItem* getLanguageItem() const { return languageItem; }
    engine::MenuItem* getPlayItem() const { return playItem; }
    engine::MenuItem* getBoardItem() const { return boardItem; }
    bool isSoundActive() const { return soundActive; }
    bool isSettingsOpen() const { return settingsOpen; }
    engine::EventListenerKeyboard* getKeyboardListener() const { return keyboardListener; }

protected:
    TitleScene();
    bool init() override;

private:
    /// A menu item showing `picture` for both states, calling `handler` on this layer.
    engine::MenuItemSprite* createButton(const char* picture, void (TitleScene::*handler)(engine::Ref*));
    /// The log line, the analytics event and the click that every button handler starts with.
    void announceButton(const char* logLine, const char* analyticsText);
    /// Whether the reminder has to run on entering: no rating yet, or at most three stars.
    static bool shouldRemindOfRating();
    static std::tm localTimeNow();

    engine::PhysicsWorld* physicsWorld = nullptr;
    engine::Sprite* background = nullptr;
    engine::Menu* mainMenu = nullptr;
    Vantrel::OtherGames* otherGamesButton = nullptr;
    engine::ParticleSystem* otherGamesEmitter = nullptr;
    engine::MenuItem* settingsItem = nullptr;
    engine::MenuItem* rateItem = nullptr;
    engine::MenuItemSprite* soundItem = nullptr;
    engine::MenuItem* languageItem = nullptr;
    engine::MenuItem* playItem = nullptr;
    engine::MenuItem* boardItem = nullptr;
    bool soundActive = true;
    bool settingsOpen = false;
    engine::EventListenerKeyboard* keyboardListener = nullptr;
    std::unique_ptr<PicturePreloader> dialogPicturesAhead;
};
