// The settings panel of the title: three small buttons that fly out of the settings button one
// after the other and back into it, and the sound switch with the title music.
#include "LibVantrel/Sound.h"
#include "LibVantrel/SpriteLoader.h"
#include "TitleScene.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Sprite.h"

namespace {

// Heights above the settings button, in steps of 1.2 of its height: sound on top, then rate,
// then language just above the button.
constexpr float STEP_FACTOR = 1.2f;
constexpr float SOUND_HEIGHT = 2.35f;
constexpr float RATE_HEIGHT = 1.6f;
constexpr float LANGUAGE_HEIGHT = 0.85f;
constexpr float FOLD_OUT_SPIN = 360.0f;
/// Tag of the layer's pending fold-out steps, so that folding in can cancel them.
constexpr int FOLD_OUT_STEP_TAG = 0x5e77;

engine::Action* foldOutStep(engine::Action* action) {
    action->setTag(FOLD_OUT_STEP_TAG);
    return action;
}

void showSoundPicture(engine::MenuItemSprite* item, const char* picture) {
    if (item == nullptr) return;
    if (engine::Sprite* sprite = Vantrel::SpriteLoader::loadSprite(picture)) item->setNormalImage(sprite);
}

}  // namespace

void TitleScene::settingsWasClicked(engine::Ref* /*sender*/) {
    announceButton("Button SETTINGS was pressed", "Button SETTINGS was clicked");
    if (settingsItem == nullptr) return;  // the buttons come when the scene has been entered

    if (settingsOpen) {
        // A fold-out still under way must not send buttons out after they have been called in.
        while (getActionByTag(FOLD_OUT_STEP_TAG) != nullptr) stopActionByTag(FOLD_OUT_STEP_TAG);
        for (engine::MenuItem* item : {rateItem, static_cast<engine::MenuItem*>(soundItem), languageItem}) {
            item->setEnabled(false);
            animateSettingsIn(item, PANEL_FLIGHT_DURATION);
        }
    } else {
        const engine::Vec2 origin = settingsItem->getPosition();
        const float step = STEP_FACTOR * settingsItem->getBoundingBox().size.height;
        auto flyOut = [this, origin, step](engine::MenuItem* item, float height) {
            item->setEnabled(true);
            animateSettingsOut(item, engine::Vec2{origin.x, origin.y + height * step}, PANEL_FLIGHT_DURATION);
        };
        // The later steps are actions of the layer, tagged so that folding in can cancel them.
        runAction(foldOutStep(engine::CallFunc::create([this, flyOut] {
            flyOut(soundItem, SOUND_HEIGHT);
            runAction(foldOutStep(engine::Sequence::create(
                engine::DelayTime::create(PANEL_BUTTON_DELAY), engine::CallFunc::create([this, flyOut] {
                    flyOut(rateItem, RATE_HEIGHT);
                    runAction(foldOutStep(engine::Sequence::create(
                        engine::DelayTime::create(PANEL_BUTTON_DELAY),
                        engine::CallFunc::create([this, flyOut] { flyOut(languageItem, LANGUAGE_HEIGHT); }))));
                }))));
        })));
    }
    settingsOpen = !settingsOpen;
}

void TitleScene::animateSettingsOut(engine::MenuItem* item, const engine::Vec2& target, float duration) {
    item->stopAllActions();
    item->setOpacity(0);
    item->setScale(playItem->getScale());
    item->setPosition(settingsItem->getPosition());
    item->setRotation(0.0f);
    item->runAction(engine::Spawn::create(
        engine::FadeIn::create(duration), engine::RotateBy::create(duration, FOLD_OUT_SPIN),
        engine::EaseElasticOut::create(engine::MoveTo::create(duration, target), PANEL_ELASTIC_PERIOD)));
}

void TitleScene::animateSettingsIn(engine::MenuItem* item, float duration) {
    item->stopAllActions();
    item->setOpacity(255);
    item->runAction(engine::Spawn::create(
        engine::FadeOut::create(duration),
        engine::EaseExponentialOut::create(engine::MoveTo::create(duration, settingsItem->getPosition())),
        engine::ScaleTo::create(duration, 0.0f)));
}

void TitleScene::soundWasClicked(engine::Ref* /*sender*/) {
    // The click comes before the switch: heard when turning sound off, silent when turning it on.
    announceButton("Button SOUND was pressed", "Button SOUND was clicked");
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (soundActive) {
        engine::log("Button SOUND set DOWN");
        showSoundPicture(soundItem, "button-sound-off.png");
        audio->setBackgroundMusicVolume(0.0f);
        audio->setEffectsVolume(0.0f);
    } else {
        engine::log("Button SOUND set UP");
        showSoundPicture(soundItem, "button-sound-on.png");
        audio->setBackgroundMusicVolume(MUSIC_VOLUME_ON);
        audio->setEffectsVolume(EFFECTS_VOLUME_ON);
    }
    soundActive = !soundActive;
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    settings->setBoolForKey("isSoundActive", soundActive);
    settings->flush();
}

void TitleScene::setupSound() {
    // Sound is switched off by volume only: the music keeps running silently, so switching it
    // back on is heard at once. The volumes go down before the music starts, so that not even
    // its first moment is heard.
    if (!soundActive) {
        engine::AudioEngine* audio = engine::AudioEngine::getInstance();
        audio->setBackgroundMusicVolume(0.0f);
        audio->setEffectsVolume(0.0f);
    }
    Vantrel::Sound::playBgMusic("title-music", true);
    if (!soundActive) showSoundPicture(soundItem, "button-sound-off.png");
}
