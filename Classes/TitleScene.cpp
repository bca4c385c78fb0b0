/*
 * Shows the title screen: a layered background and logo first, then the buttons, their animations
 * and the key handling. `createScene` makes a physics scene and puts the layer in it; `init` adds
 * only the pictures, and the rest waits for `onEnterTransitionDidFinish`, which drops unused
 * textures, builds the buttons, starts listening for keys and schedules the loading of the dialog
 * pictures. `onExitTransitionDidStart` and `onExit` undo the other-games button's updates and the
 * key listener. Until the transition is over, the buttons have not been made.
 */
#include "TitleScene.h"

#include <chrono>

#include <string>

#include "LibVantrel/AdController.h"
#include "LibVantrel/Dialog.h"
#include "LibVantrel/GoogleAnalyticsController.h"
#include "LibVantrel/NodeUtil.h"
#include "LibVantrel/OtherGames.h"
#include "LibVantrel/Random.h"
#include "LibVantrel/Sound.h"
#include "LibVantrel/SpriteLoader.h"
#include "OtherGamesDialog.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/ComposedLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// The layer draws its children in this order, so the halo lies just behind the buttons and the
// logo over both. The play decoration's number counts only among the children of the play button.
constexpr int BACKGROUND_Z_ORDER = 10;
constexpr int LOGO_Z_ORDER = 40;
constexpr int EMITTER_Z_ORDER = 24;
constexpr int BUTTONS_Z_ORDER = 25;
constexpr int PLAY_DECORATION_Z_ORDER = 2;

// The two keys that toggle the settings panel: the platform's menu key and the desktop's
// second settings key.
constexpr int MENU_KEY_CODE = 18;
constexpr int SETTINGS_KEY_CODE = 19;

}  // namespace

TitleScene::TitleScene() : soundActive(engine::SettingsStore::getInstance()->getBoolForKey("isSoundActive", true)) {}

TitleScene::~TitleScene() = default;

engine::Scene* TitleScene::createScene() {
    engine::Scene* scene = engine::Scene::createWithPhysics();
    TitleScene* layer = TitleScene::create();
    // A layer that fails to build leaves an empty scene, not a null one.
    if (layer != nullptr) {
        layer->setPhysicsWorld(scene->getPhysicsWorld());
        scene->addChild(layer);
    }
    return scene;
}

// The order is used by `setupBackground`: the index is the drawing order, back to front, and the
// first picture alone is fitted to the whole screen.
std::vector<std::string> TitleScene::backgroundPictures() {
    return {"bg-title1.png", "bg-title2.png", "bg-title3.png", "bg-title4.png"};
}

std::vector<std::string> TitleScene::dialogPictures() { return {"frame.png", "star-frame.png"}; }

void TitleScene::preloadDialogPictures() {
    constexpr const char* START_KEY = "startPreloadingDialogPictures";
    constexpr const char* STEP_KEY = "preloadDialogPictures";
    // Not in the title's first frames: the first composes the four backgrounds and is the
    // longest of all. A tenth of a second later is still long before a finger can tap.
    constexpr float START_DELAY = 0.1f;
    // Replaces any earlier preloader and the pictures it held. The finished one stays in this
    // field, so its textures are kept from a purge for as long as it does.
    dialogPicturesAhead = std::make_unique<PicturePreloader>(dialogPictures());
    scheduleOnce(
        [this](float) {
            // Interval 0 runs the step in every frame. Each takes about 4 ms, a quarter of a frame
            // at 60 a second, and the key lets the step take itself off the schedule once the list
            // is done.
            schedule(
                [this](float) {
                    if (dialogPicturesAhead->step(std::chrono::milliseconds(4))) unschedule(STEP_KEY);
                },
                0.0f, STEP_KEY);
        },
        START_DELAY, START_KEY);
}

std::vector<std::string> TitleScene::picturesToLoadFirst() {
    std::vector<std::string> pictures;
    std::vector<std::string> names = backgroundPictures();
    names.emplace_back("logo-completa.png");
    for (const std::string& name : names) {
        if (!engine::SpriteFrameCache::getInstance()->hasFrame(name)) pictures.push_back(name);
    }
    return pictures;
}

TitleScene* TitleScene::create() {
    auto* layer = new TitleScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool TitleScene::init() {
    if (!Layer::init()) return false;
    setupBackground();
    setupLogo();
    return true;
}

void TitleScene::setupBackground() {
    const std::vector<std::string> names = backgroundPictures();
    engine::Sprite* pictures[4] = {
        Vantrel::SpriteLoader::loadSprite(names[0]),
        Vantrel::SpriteLoader::loadSprite(names[1]),
        Vantrel::SpriteLoader::loadSprite(names[2]),
        Vantrel::SpriteLoader::loadSprite(names[3]),
    };
    // It is all four or none: the check comes before anything is added to the layer, so a missing
    // picture leaves no half-built background, and `background` is not set.
    for (engine::Sprite* picture : pictures) {
        if (picture == nullptr) {
            engine::log("TitleScene: a title background picture is missing; the title has no background");
            return;
        }
    }
    background = pictures[0];
    // The four layers never move and three of them cover the screen: drawn one over the other
    // they cost almost four screens of blending a frame, composed once they cost one copy.
    engine::ComposedLayer* layers = engine::ComposedLayer::create();
    layers->setContentSize(getContentSize());  // the pictures are placed within it
    addChild(layers, BACKGROUND_Z_ORDER);
    for (int i = 0; i < 4; ++i) layers->addChild(pictures[i], i);

    // One scale, taken from the third picture, goes to the last three, so their sizes stay in
    // proportion; the first is fitted on its own below.
    const float layerScale = Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenWidth(pictures[2], 1.0f);
    for (int i = 1; i < 4; ++i) pictures[i]->setScale(layerScale);

    Vantrel::NodeUtil::fitToScreen(background);
    Vantrel::NodeUtil::placeOnMiddleCenter(background);
    Vantrel::NodeUtil::placeOnBottomCenter(pictures[2]);
    const engine::Size raised{0.0f, 0.15f * engine::Director::getInstance()->getVisibleSize().height};
    Vantrel::NodeUtil::placeOnMiddleCenter(pictures[1], &raised);
    Vantrel::NodeUtil::placeOnMiddleCenter(pictures[3], &raised);
}

void TitleScene::setupLogo() {
    engine::Sprite* logo = Vantrel::SpriteLoader::loadSprite("logo-completa.png");
    if (logo == nullptr) return;
    addChild(logo, LOGO_Z_ORDER);
    logo->setScale(Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenHeight(logo, 0.4f));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size margin{0.01f * visible.width, 0.03f * visible.height};
    Vantrel::NodeUtil::placeOnTopRight(logo, &margin);
}

engine::MenuItemSprite* TitleScene::createButton(const char* picture, void (TitleScene::*handler)(engine::Ref*)) {
    engine::Sprite* sprite = Vantrel::SpriteLoader::loadSprite(picture);
    // A missing picture gives an empty sprite, so the button still exists and `setupButtons` can
    // use it without a null check.
    if (sprite == nullptr) sprite = engine::Sprite::create();
    return engine::MenuItemSprite::create(sprite, sprite,
                                          [this, handler](engine::Ref* sender) { (this->*handler)(sender); });
}

void TitleScene::setupButtons() {
    // 1-2. The other-games button and its halo. A catalogue without games gives no button, and
    // then no halo either: there is nothing to advertise.
    Vantrel::OtherGames::setDialogFactory(
        [](const std::string& frameName) -> Vantrel::Dialog* { return OtherGamesDialog::create(frameName); });
    otherGamesButton = Vantrel::OtherGames::create();
    if (otherGamesButton != nullptr) {
        otherGamesButton->setAnchorPoint(engine::Vec2{0.0f, 0.0f});
        addChild(otherGamesButton, BUTTONS_Z_ORDER);
        otherGamesEmitter = engine::ParticleSystem::create("more-games-emitter.plist");
        if (otherGamesEmitter != nullptr) {
            // `otherGamesEmitter` is kept and used again below, so the system must not remove
            // itself; with an endless duration the halo does not run out.
            otherGamesEmitter->setAutoRemoveOnFinish(false);
            otherGamesEmitter->setDuration(engine::ParticleSystem::DURATION_INFINITY);
            addChild(otherGamesEmitter, EMITTER_Z_ORDER);
        }
    } else {
        engine::log("TitleScene: no other game to show; the other-games button is left out");
    }

    // 3. The six buttons.
    playItem = createButton("play1.png", &TitleScene::sliceWasClicked);
    if (engine::Sprite* decoration = Vantrel::SpriteLoader::loadSprite("play3.png")) {
        playItem->addChild(decoration, PLAY_DECORATION_Z_ORDER);
        Vantrel::NodeUtil::placeOn(decoration, engine::Vec2{0.6f, 0.4f});
    }
    boardItem = createButton("button-quadro.png", &TitleScene::boardWasClicked);
    settingsItem = createButton("button-settings.png", &TitleScene::settingsWasClicked);
    rateItem = createButton("button-rate-it.png", &TitleScene::rateMeWasClicked);
    soundItem = createButton("button-sound-on.png", &TitleScene::soundWasClicked);
    languageItem = createButton("language-button.png", &TitleScene::languageWasClicked);
    // These three start transparent, and opacity changes only how they are drawn; disabling them
    // keeps an unseen button from being tapped.
    rateItem->setEnabled(false);
    soundItem->setEnabled(false);
    languageItem->setEnabled(false);

    // 4. One menu for all of them, over the whole window.
    mainMenu = engine::Menu::create({rateItem, soundItem, languageItem, settingsItem, playItem, boardItem});
    mainMenu->setContentSize(engine::Director::getInstance()->getWinSize());
    mainMenu->setPosition(engine::Vec2{0.0f, 0.0f});
    addChild(mainMenu, BUTTONS_Z_ORDER);

    // 5. Sizes, all from the play picture's width.
    const float scale = Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenWidth(playItem, 0.175f);
    // With a play picture 400 points wide on a screen 1280 wide the scale is 0.175 * 1280 / 400 =
    // 0.56, and the board button gets 0.448. The play button itself is then fitted by height
    // instead, to 27 % of the screen.
    if (otherGamesButton != nullptr) otherGamesButton->setScale(scale);
    boardItem->setScale(0.8f * scale);
    settingsItem->setScale(scale);
    playItem->setScale(Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenHeight(playItem, 0.27f));

    // 6. The panel buttons stay hidden until the panel folds out.
    playItem->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    rateItem->setOpacity(0);
    soundItem->setOpacity(0);
    languageItem->setOpacity(0);

    // 7. Places.
    boardItem->setAnchorPoint(engine::Vec2{0.5f, 1.0f});
    Vantrel::NodeUtil::placeOn(boardItem, engine::Vec2{0.08f, 0.85f});
    Vantrel::NodeUtil::placeOn(playItem, engine::Vec2{0.5f, 0.3f});
    Vantrel::NodeUtil::placeOnBottomRight(settingsItem);
    if (otherGamesButton != nullptr) Vantrel::NodeUtil::placeOnBottomLeft(otherGamesButton);

    // 8. The halo sits on the centre of the other-games button.
    if (otherGamesButton != nullptr && otherGamesEmitter != nullptr) {
        // Needs the final scale and place, so it comes after steps 5 and 7. The button's anchor is
        // its lower left corner, so half the scaled box is added: at (0, 0) with a box of 120 by
        // 100 the halo goes to (60, 50).
        const engine::Size box = otherGamesButton->getBoundingBox().size;
        const engine::Vec2 corner = otherGamesButton->getPosition();
        otherGamesEmitter->setPosition(engine::Vec2{corner.x + box.width / 2.0f, corner.y + box.height / 2.0f});
        otherGamesEmitter->setScale(2.25f * otherGamesButton->getScale());
    }

    // 9. The play button starts bobbing 0, 0.1 or 0.2 s after the buttons appear, so that it
    // does not look mechanical.
    const float bobDelay = static_cast<float>(Vantrel::Random::randomInt(0, 3)) * 0.1f;
    runAction(engine::Sequence::create(engine::DelayTime::create(bobDelay), engine::CallFunc::create([this] {
                                           if (playItem != nullptr) playItem->runAction(getFloatingAnimation());
                                       })));

    // 10. The leader-board button wiggles every 4.5 s; the angles add up to 0.
    auto wiggle = [](float duration, float degrees) {
        return engine::EaseSineOut::create(engine::RotateBy::create(duration, degrees));
    };
    // The turns are relative, so a remainder would tilt the button further with each round. The
    // angle goes -25, 20, -15, 5, -5 and back to 0, a swing that dies away.
    boardItem->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(2.5f), wiggle(0.4f, -25.0f), wiggle(0.4f, 45.0f),
                                 wiggle(0.3f, -35.0f), wiggle(0.3f, 20.0f), wiggle(0.3f, -10.0f), wiggle(0.3f, 5.0f))));
}

engine::Action* TitleScene::getFloatingAnimation() {
    const float height = engine::Director::getInstance()->getVisibleSize().height;
    // Up, down twice as far and up again, 3 s in all. The moves are relative and add up to 0, so
    // the button bobs about its place without drifting: on a height of 720 it goes 3.6 up, 7.2
    // down and 3.6 up.
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(1.0f, engine::Vec2{0.0f, 0.005f * height}),
                                 engine::MoveBy::create(1.0f, engine::Vec2{0.0f, -0.01f * height}),
                                 engine::MoveBy::create(1.0f, engine::Vec2{0.0f, 0.005f * height})));
}

void TitleScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // The game scene's pictures are no longer needed in the menus.
    engine::TextureCache::getInstance()->removeUnusedTextures();
    // Comes after the purge, so that it does not touch pictures loaded from here on, and before
    // the next line, which needs `otherGamesButton`.
    setupButtons();
    if (otherGamesButton != nullptr) otherGamesButton->scheduleUpdate();
    setupKeyboardListener();
    setupSound();
    if (shouldRemindOfRating()) didYouRateMe();
    Vantrel::GoogleAnalyticsController::sendEvent("entered Title Scene", "UI", "Title Scene", "dispatch", nullptr);
    Vantrel::AdController::hideAds();
    preloadDialogPictures();
    // Marks the frame in which the title is first drawn (start-up time is measured to it).
    engine::log("Title scene shown");
}

void TitleScene::onExitTransitionDidStart() {
    // Pairs with `scheduleUpdate` on entering: the button stops updating as soon as the scene
    // starts to leave, not when it is gone.
    if (otherGamesButton != nullptr) otherGamesButton->unscheduleUpdate();
    Layer::onExitTransitionDidStart();
}

void TitleScene::onExit() {
    // The field is cleared with the removal, since `setupKeyboardListener` adds a listener only
    // when it is null; otherwise the title would have no keys if it were entered again.
    if (keyboardListener != nullptr) {
        engine::Director::getInstance()->getEventDispatcher().removeEventListener(keyboardListener);
        keyboardListener = nullptr;
    }
    Layer::onExit();
}

void TitleScene::setupKeyboardListener() {
    if (keyboardListener != nullptr) return;
    engine::EventListenerKeyboard* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::KeyCode keyCode, engine::Event* event) { onKeyReleased(keyCode, event); };
    keyboardListener = listener;
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void TitleScene::onKeyReleased(engine::KeyCode keyCode, engine::Event* /*event*/) {
    // The back key, like every other key, does nothing on the title.
    const int code = static_cast<int>(keyCode);
    // There is no button behind a key press, so the handler gets a null sender and must not rely
    // on one.
    if (code == MENU_KEY_CODE || code == SETTINGS_KEY_CODE) settingsWasClicked(nullptr);
}

// The log line and the analytics text are separate strings for one tap. The line goes through "%s"
// so that a percent sign in it is not read as a format.
void TitleScene::announceButton(const char* logLine, const char* analyticsText) {
    engine::log("%s", logLine);
    Vantrel::GoogleAnalyticsController::sendEvent(analyticsText, "UI", "Title Scene", "dispatch", nullptr);
    clickSound();
}

void TitleScene::clickSound() { Vantrel::Sound::playEffect("clickEffect", false); }
