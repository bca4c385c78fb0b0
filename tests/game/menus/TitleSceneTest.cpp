/*
 * Exercises the title scene frame by frame: its buttons, the settings panel that folds out and in,
 * the keys, the sound switch, the idle movements and the preloaded dialog pictures. Most tests run
 * a title, call a click handler or send an event, advance a set number of frames and then read
 * positions, opacity or the log. At 60 frames a second the frame counts are times, so changing an
 * animation's length means changing the counts too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LibVantrel/Dialog.h"
#include "LibVantrel/OtherGames.h"
#include "MenuFixture.h"
#include "TitleScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/event/EventDispatcher.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using TitleSceneTest = MenuTest;

constexpr float FRAME = 1.0f / 60.0f;

// The cache returns the same texture object for the same name, so comparing pointers tells which
// picture is shown. An item whose normal image is absent or not a sprite gives false.
bool showsPicture(const engine::MenuItemSprite* item, const char* picture) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(item->getNormalImage());
    return sprite != nullptr && sprite->getTexture() == engine::TextureCache::getInstance()->addImage(picture);
}

TEST_F(TitleSceneTest, EnteringShowsTheButtonsWithThePanelHiddenAndLocked) {
    TitleScene* title = runTitle();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->getBackground(), nullptr);
    ASSERT_NE(title->getMainMenu(), nullptr);
    EXPECT_NE(title->getOtherGamesButton(), nullptr);
    EXPECT_NE(title->getOtherGamesEmitter(), nullptr);
    EXPECT_NE(title->getKeyboardListener(), nullptr);

    for (engine::MenuItem* open : {title->getPlayItem(), title->getBoardItem(), title->getSettingsItem()}) {
        EXPECT_TRUE(open->isEnabled());
        EXPECT_EQ(open->getParent(), title->getMainMenu());
    }
    // The cast gives the list a single element type, since the sound button has a more derived
    // type than the other two.
    for (engine::MenuItem* panel :
         {title->getRateItem(), static_cast<engine::MenuItem*>(title->getSoundItem()), title->getLanguageItem()}) {
        // Invisible alone is not enough: the buttons lie over the settings button and would take
        // its taps if they were enabled.
        EXPECT_FALSE(panel->isEnabled());
        EXPECT_EQ(panel->getOpacity(), 0);
        EXPECT_EQ(panel->getParent(), title->getMainMenu());
    }

    // A tap where the panel buttons sit (on the settings button) opens the panel, not a dialog.
    testsupport::LogCapture log;
    tap(title->getRateItem());
    EXPECT_FALSE(log.contains("Button RATE ME was pressed"));
    EXPECT_FALSE(log.contains("Button SOUND was pressed"));
    EXPECT_FALSE(log.contains("Button LANGUAGE was pressed"));
}

// Samples each frame of the first second after the press, because the order of departure and the
// overshoot cannot be seen in the final positions.
TEST_F(TitleSceneTest, PanelButtonsLeaveOneAfterAnotherAndBounceIntoTheirColumn) {
    TitleScene* title = runTitle();
    engine::MenuItem* settings = title->getSettingsItem();
    const engine::Vec2 origin = settings->getPosition();
    // One step is 1.2 times the height of the settings button. With a height of 100 the sound
    // button ends 2.35 * 120 = 282 above it, the rate button 192 and the language button 102.
    const float step = 1.2f * settings->getBoundingBox().size.height;

    struct Flight {
        engine::MenuItem* item;
        float height;           // in steps above the settings button
        double expectedStart;   // seconds after the press
        double started = -1.0;  // seconds after the press, when it was first enabled
        float highest = -1e9f;
    };
    Flight flights[] = {
        {title->getSoundItem(), 2.35f, 0.0}, {title->getRateItem(), 1.6f, 0.1}, {title->getLanguageItem(), 0.85f, 0.2}};

    title->settingsWasClicked(nullptr);
    EXPECT_TRUE(title->isSettingsOpen());
    const double pressed = engine::Director::getInstance()->getTotalTime();
    for (int frame = 0; frame < 60; ++frame) {
        runFrames(1);
        const double now = engine::Director::getInstance()->getTotalTime() - pressed;
        for (Flight& flight : flights) {
            // Stored once, at the first frame that finds the button enabled; the negative start
            // value means not yet seen.
            if (flight.started < 0.0 && flight.item->isEnabled()) flight.started = now;
            flight.highest = std::max(flight.highest, flight.item->getPositionY());
        }
    }

    for (const Flight& flight : flights) {
        SCOPED_TRACE(flight.height);
        // A button that was never enabled would still hold -1 and make the time comparison below
        // meaningless.
        ASSERT_GE(flight.started, 0.0);
        // Each leaves within one frame of its planned moment.
        EXPECT_NEAR(flight.started - flights[0].started, flight.expectedStart, static_cast<double>(FRAME) * 1.01);
        const engine::Vec2 target{origin.x, origin.y + flight.height * step};
        EXPECT_NEAR(flight.item->getPositionX(), target.x, 0.01f);
        EXPECT_NEAR(flight.item->getPositionY(), target.y, 0.01f);
        EXPECT_GT(flight.highest, target.y + 1.0f) << "the elastic flight overshoots its place";
        // The buttons may spin by whole turns, so 360 or 720 degrees counts as upright.
        EXPECT_NEAR(std::fmod(flight.item->getRotation(), 360.0f), 0.0f, 0.01f);
        EXPECT_EQ(flight.item->getOpacity(), 255);
        // The play button serves as the measure of normal scale, as the panel buttons grow while
        // they fly.
        EXPECT_FLOAT_EQ(flight.item->getScale(), title->getPlayItem()->getScale());
        EXPECT_TRUE(flight.item->isEnabled());
    }
}

TEST_F(TitleSceneTest, PanelButtonsAreInPlaceHalfASecondAfterTheyLeave) {
    TitleScene* title = runTitle();
    engine::MenuItem* sound = title->getSoundItem();
    title->settingsWasClicked(nullptr);
    runFrames(1);  // the first call of the fold-out runs
    ASSERT_TRUE(sound->isEnabled());
    const engine::Vec2 origin = title->getSettingsItem()->getPosition();
    const float target = origin.y + 2.35f * 1.2f * title->getSettingsItem()->getBoundingBox().size.height;
    // With the next single frame this makes 30 frames, exactly half a second; checking on both
    // sides of the last frame pins the length of the flight.
    runFrames(29);
    EXPECT_GT(std::fabs(sound->getPositionY() - target), 0.01f) << "still in flight after a quarter second";
    runFrames(1);
    EXPECT_NEAR(sound->getPositionY(), target, 0.01f);
}

TEST_F(TitleSceneTest, SecondPressShrinksTheButtonsBackAndLocksThem) {
    TitleScene* title = runTitle();
    title->settingsWasClicked(nullptr);
    // 45 frames are 0.75 s, just past the 0.7 s at which the last button lands, so the second
    // press meets a panel fully out.
    runFrames(45);
    title->settingsWasClicked(nullptr);
    EXPECT_FALSE(title->isSettingsOpen());
    for (engine::MenuItem* panel :
         {title->getRateItem(), static_cast<engine::MenuItem*>(title->getSoundItem()), title->getLanguageItem()}) {
        // Checked before any frame runs: the lock comes with the press, so a shrinking button
        // cannot be tapped.
        EXPECT_FALSE(panel->isEnabled()) << "locked at once";
    }
    // Half a second and one frame, after which the buttons must be back on the settings button,
    // invisible and at scale 0.
    runFrames(31);
    for (engine::MenuItem* panel :
         {title->getRateItem(), static_cast<engine::MenuItem*>(title->getSoundItem()), title->getLanguageItem()}) {
        EXPECT_FALSE(panel->isEnabled());
        EXPECT_EQ(panel->getOpacity(), 0);
        EXPECT_FLOAT_EQ(panel->getScale(), 0.0f);
        EXPECT_NEAR(panel->getPositionX(), title->getSettingsItem()->getPositionX(), 0.01f);
        EXPECT_NEAR(panel->getPositionY(), title->getSettingsItem()->getPositionY(), 0.01f);
    }
}

TEST_F(TitleSceneTest, TwoQuickPressesLeaveThePanelClosedAndTheNextPressOpensIt) {
    TitleScene* title = runTitle();
    const std::vector<engine::MenuItem*> panel = {
        title->getRateItem(), static_cast<engine::MenuItem*>(title->getSoundItem()), title->getLanguageItem()};
    // The second press comes while the rate and language buttons are still waiting to leave.
    title->settingsWasClicked(nullptr);
    // Three frames are 0.05 s: the sound button has left, while the other two are due at 0.1 s and
    // 0.2 s.
    runFrames(3);
    title->settingsWasClicked(nullptr);
    EXPECT_FALSE(title->isSettingsOpen());
    // Long enough for the waiting departures to have come and finished; had the second press not
    // cancelled them, those buttons would be enabled here.
    runFrames(60);
    for (engine::MenuItem* item : panel) {
        EXPECT_FALSE(item->isEnabled());
        EXPECT_EQ(item->getOpacity(), 0);
        EXPECT_FLOAT_EQ(item->getScale(), 0.0f);
    }

    // Every later press does what it says.
    title->settingsWasClicked(nullptr);
    // The open state must match what is on screen after the quick presses, otherwise this press
    // would fold in a panel that is already closed.
    EXPECT_TRUE(title->isSettingsOpen());
    runFrames(60);
    for (engine::MenuItem* item : panel) {
        EXPECT_TRUE(item->isEnabled());
        EXPECT_EQ(item->getOpacity(), 255);
    }
    title->settingsWasClicked(nullptr);
    runFrames(60);
    for (engine::MenuItem* item : panel) EXPECT_FALSE(item->isEnabled());
}

TEST_F(TitleSceneTest, OnlyTheMenuAndSettingsKeysTogglePanel) {
    struct Case {
        int code;
        bool toggles;
    };
    const Case cases[] = {{18, true}, {19, true}, {6, false},  {7, false},
                          {8, false}, {9, false}, {20, false}, {99, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A new title for each key, so the panel starts closed and one case cannot affect the
        // next.
        TitleScene* title = runTitle();
        testsupport::LogCapture log;
        events().dispatchKeyPressed(c.code);
        // Both halves of the key press are sent, yet the panel must end open; reacting to both
        // would toggle it twice and leave it closed.
        events().dispatchKeyReleased(c.code);
        EXPECT_EQ(title->isSettingsOpen(), c.toggles);
        EXPECT_EQ(log.contains("Button SETTINGS was pressed"), c.toggles);
        EXPECT_EQ(runningTitle(), title) << "no key leaves the title";
    }
}

TEST_F(TitleSceneTest, MenuKeyTwiceFoldsThePanelOutAndBackIn) {
    TitleScene* title = runTitle();
    testsupport::LogCapture log;
    // The release alone is sent, which shows that the title acts on it and not on the press.
    events().dispatchKeyReleased(18);
    EXPECT_TRUE(title->isSettingsOpen());
    // 40 frames are 0.67 s: the language button, leaving at 0.2 s, is enabled by then even if it
    // has not quite landed.
    runFrames(40);
    EXPECT_TRUE(title->getLanguageItem()->isEnabled());
    events().dispatchKeyReleased(18);
    EXPECT_FALSE(title->isSettingsOpen());
    EXPECT_FALSE(title->getLanguageItem()->isEnabled());
    // Counts exact lines, so a release that toggled twice would show up as more than two.
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "Button SETTINGS was pressed"), 2);
}

TEST_F(TitleSceneTest, KeyboardListenerGoesWithTheTitle) {
    runTitle();
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    // The swap happens with this frame; the key must come after it, when the title is no longer
    // the running scene.
    runFrames(1);
    testsupport::LogCapture log;
    events().dispatchKeyReleased(18);
    EXPECT_FALSE(log.contains("Button SETTINGS was pressed"));
}

TEST_F(TitleSceneTest, SoundSwitchIsStoredAndAppliedByTheNextTitle) {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    TitleScene* title = runTitle();
    EXPECT_TRUE(title->isSoundActive()) << "sound is on without a stored choice";
    EXPECT_TRUE(showsPicture(title->getSoundItem(), "button-sound-on.png"));

    testsupport::LogCapture log;
    title->soundWasClicked(nullptr);
    EXPECT_TRUE(log.contains("Button SOUND set DOWN"));
    EXPECT_FALSE(title->isSoundActive());
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
    EXPECT_TRUE(showsPicture(title->getSoundItem(), "button-sound-off.png"));
    // Flushed: a store reading the file afresh sees it.
    EXPECT_FALSE(engine::SettingsStore(writable.path().string()).getBoolForKey("isSoundActive", true));

    // Leave and come back: the music is requested again but stays silent.
    audio->setBackgroundMusicVolume(1.0f);
    // Both volumes are raised by hand first, so the zeros found below must have been set by the
    // new title and cannot be left over from the switch.
    audio->setEffectsVolume(1.0f);
    // Forces the next title to read the choice from the file instead of from memory.
    engine::SettingsStore::destroyInstance();
    title = runTitle();
    EXPECT_FALSE(title->isSoundActive());
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
    EXPECT_TRUE(showsPicture(title->getSoundItem(), "button-sound-off.png"));

    log.clear();
    title->soundWasClicked(nullptr);
    EXPECT_TRUE(log.contains("Button SOUND set UP"));
    // Switching on gives the music 0.7 and the effects 1.0, not the volumes in force before the
    // switch.
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    EXPECT_TRUE(showsPicture(title->getSoundItem(), "button-sound-on.png"));
    // The default passed is the opposite of the expected value, so an absent entry fails the
    // check.
    EXPECT_TRUE(engine::SettingsStore(writable.path().string()).getBoolForKey("isSoundActive", false));
}

TEST_F(TitleSceneTest, SoundButtonPressedThroughThePanel) {
    TitleScene* title = runTitle();
    title->settingsWasClicked(nullptr);
    // The button is locked until it leaves and its place is known only after landing, so the tap
    // waits a full second.
    runFrames(60);
    testsupport::LogCapture log;
    tap(title->getSoundItem());
    EXPECT_TRUE(log.contains("Button SOUND was pressed"));
    EXPECT_FALSE(title->isSoundActive());
}

TEST_F(TitleSceneTest, PlayButtonBobsAndLeaderBoardWiggles) {
    TitleScene* title = runTitle();
    engine::MenuItem* play = title->getPlayItem();
    engine::MenuItem* board = title->getBoardItem();
    // Taken after the title's first frame, so it may be slightly off the true rest height; the
    // tolerance of 0.5 below allows for that.
    const float restY = play->getPositionY();
    const float height = engine::Director::getInstance()->getVisibleSize().height;

    // Together with the frame run by runTitle this makes 148 frames, or 2.47 s.
    runFrames(147);  // just before 2.5 s
    EXPECT_FLOAT_EQ(board->getRotation(), 0.0f) << "the first wiggle comes after 2.5 s";
    float lowest = restY, highest = restY;
    bool turned = false;
    for (int frame = 0; frame < 272; ++frame) {  // one whole wiggle cycle of 4.5 s
        runFrames(1);
        lowest = std::min(lowest, play->getPositionY());
        highest = std::max(highest, play->getPositionY());
        // Remembers any turn of more than one degree, as the board is upright again when the loop
        // ends.
        turned = turned || std::fabs(board->getRotation()) > 1.0f;
    }
    EXPECT_TRUE(turned);
    EXPECT_NEAR(std::fmod(board->getRotation(), 360.0f), 0.0f, 0.5f) << "back upright after each cycle";
    // The play button moves by 0.5 percent of the visible height each way: at a height of 1000
    // that is 5 up and 5 down.
    EXPECT_NEAR(highest - restY, 0.005f * height, 0.5f);
    EXPECT_NEAR(restY - lowest, 0.005f * height, 0.5f);
}

// The dialogs' pictures come in the title's first frames and stay through a purge of unused
// textures: the tap on play then opens the level dialog on the picture already loaded.
TEST_F(TitleSceneTest, TheDialogsPicturesComeInItsFirstFramesAndTheLevelDialogTakesThem) {
    TitleScene* title = runTitle();
    ASSERT_NE(title, nullptr);
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // Half a second for the pictures to come in over several frames.
    runFrames(30);
    std::vector<const engine::Texture*> loaded;
    for (const std::string& name : TitleScene::dialogPictures()) {
        // Only looks the picture up; addImage would load it here and hide that the title had not.
        loaded.push_back(textures->getTextureForKey(name));
        EXPECT_NE(loaded.back(), nullptr) << name;
    }
    // The raw pointers in this test do not keep textures in use, so only what the title itself
    // holds can protect the pictures from this purge.
    textures->removeUnusedTextures();
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        EXPECT_EQ(textures->getTextureForKey(TitleScene::dialogPictures()[i]), loaded[i]) << "let go";
    }

    title->sliceWasClicked(nullptr);
    const std::vector<Vantrel::Dialog*> dialogs = findAll<Vantrel::Dialog>(title->getScene());
    ASSERT_EQ(dialogs.size(), 1u);
    // The first name in the list is the level dialog's picture; the same pointer shows that it was
    // not loaded a second time.
    EXPECT_EQ(dialogs.front()->getTexture(), loaded.front());
}

TEST_F(TitleSceneTest, CatalogueWithoutGamesLeavesTheOtherGamesButtonOut) {
    // Must precede runTitle, since the title decides while it is built whether to add the button.
    addFixtureFolder("no-games");
    testsupport::LogCapture log;
    TitleScene* title = runTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getOtherGamesButton(), nullptr);
    EXPECT_EQ(title->getOtherGamesEmitter(), nullptr);
    EXPECT_TRUE(log.containsSubstring("no other-games button"));
    EXPECT_TRUE(findAll<Vantrel::OtherGames>(title).empty());
    runFrames(10);
    // No check follows: the frames and the press only have to run through with the button and its
    // emitter null.
    title->settingsWasClicked(nullptr);
    runFrames(10);
}

}  // namespace
