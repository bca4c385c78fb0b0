#include "LoadScreen.h"

#include <algorithm>
#include <array>

#include "LibVantrel/NodeUtil.h"
#include "TitleScene.h"
#include "engine/action/Actions.h"
#include "engine/action/ProgressTo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/GradientLayer.h"
#include "engine/render/ProgressNode.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Loaded from the highest index of the first SOUNDS_TO_LOAD entries down to index 0. The last
// four are played by name when needed and not worth the wait here.
constexpr std::array<const char*, 28> SOUND_FILES = {
    "title-music.mp3",
    "button.mp3",
    "buttonReverse.mp3",
    "chimes.mp3",
    "click.mp3",
    "ovenBakingShort.mp3",
    "ovenAlarm.mp3",
    "milkEffect.mp3",
    "eggEffect.mp3",
    "sugarEffect.mp3",
    "vanillaEffect.mp3",
    "lampClick1.mp3",
    "lampClick2.mp3",
    "flavorDropEffect.mp3",
    "clickEffect.mp3",
    "dropMixEffect.mp3",
    "mixingEffect.mp3",
    "ovenDoorCloseEffect.mp3",
    "flavorSelectClick.mp3",
    "boxEffect.mp3",
    "loadIsDone.mp3",
    "bite1.mp3",
    "bite2.mp3",
    "bite3.mp3",
    "bite4.mp3",
    "sadTrombone.mp3",
    "nonEdibleRemove.mp3",
    "ingredientAdd.mp3",
};
static_assert(LoadScreen::SOUNDS_TO_LOAD <= static_cast<int>(SOUND_FILES.size()));

constexpr std::array<const char*, 2> SPRITE_SHEETS = {"Main.plist", "Decorate.plist"};
// The pictures the sheets name (their "texture" key), decoded ahead in the order the sheets come.
constexpr std::array<const char*, 2> SHEET_PICTURES = {"Main.png", "Decorate.png"};
// A frame is 16.7 ms; the share of it decoding ahead may take, at most and at least (a frame
// whose drawing took most of the last one still moves on), and what is kept free.
constexpr auto MOST_AHEAD_A_FRAME = std::chrono::milliseconds(8);
constexpr auto LEAST_AHEAD_A_FRAME = std::chrono::milliseconds(4);
constexpr auto KEPT_FREE = std::chrono::milliseconds(1);
constexpr int ROWS_A_BAND = 64;
static_assert(LoadScreen::SHEETS_TO_LOAD == static_cast<int>(SPRITE_SHEETS.size()));

constexpr float BAR_WIDTH_SHARE = 0.6f;

}  // namespace

LoadScreen::LoadScreen() : soundOn(engine::SettingsStore::getInstance()->getBoolForKey("isSoundActive", true)) {}

engine::Scene* LoadScreen::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (LoadScreen* layer = LoadScreen::create()) scene->addChild(layer);
    return scene;
}

LoadScreen* LoadScreen::create() {
    auto* layer = new LoadScreen();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LoadScreen::init() {
    if (!Layer::init()) return false;
    setupBackground();
    soundsLeft = SOUNDS_TO_LOAD;
    sheetsLeft = SHEETS_TO_LOAD;
    itemsTotal = soundsLeft + sheetsLeft;
    for (int sheet = sheetsLeft; sheet >= 1; --sheet) {
        picturesAhead.emplace_back(SHEET_PICTURES[static_cast<std::size_t>(sheet - 1)]);
    }
    for (const std::string& name : TitleScene::backgroundPictures()) picturesAhead.push_back(name);
    loadNextItem();
    return true;
}

void LoadScreen::setupBackground() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    background = engine::GradientLayer::create(engine::Color4B{46, 187, 209, 200}, engine::Color4B{255, 255, 255, 255});
    background->setContentSize(visible);
    background->setIgnoreAnchorPointForPosition(false);
    background->setAnchorPoint(engine::Vec2{0.0f, 0.0f});
    background->setPosition(engine::Vec2{0.0f, 0.0f});

    engine::Sprite* barOn = engine::Sprite::create("loading-barra-on.png");
    engine::Sprite* logo = engine::Sprite::create("loading-logo.png");
    engine::Sprite* barOff = engine::Sprite::create("loading-barra-off.png");
    addChild(background);
    if (barOn == nullptr || logo == nullptr || barOff == nullptr) {
        // The pictures ship with the game; without them the screen still loads and moves on.
        engine::log("LoadScreen: a loading picture is missing; loading without the bar");
        return;
    }

    progressBar = engine::ProgressNode::create(barOn);
    progressBar->setType(engine::ProgressType::Bar);
    progressBar->setBarChangeRate(engine::Vec2{1.0f, 0.0f});
    progressBar->setMidpoint(engine::Vec2{0.0f, 0.5f});
    const float scale = Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenWidth(progressBar, BAR_WIDTH_SHARE);
    progressBar->setScale(scale);
    logo->setScale(scale);
    barOff->setScale(scale);

    addChild(barOff);
    addChild(progressBar);
    addChild(logo);

    Vantrel::NodeUtil::placeOn(logo, engine::Vec2{0.5f, 0.5f});
    const engine::Vec2 logoPosition = logo->getPosition();
    const engine::Size logoSize = logo->getBoundingBox().size;
    const double barX = static_cast<double>(logoPosition.x) - 0.012 * static_cast<double>(logoSize.width);
    const double barY = static_cast<double>(logoPosition.y) - 0.27 * static_cast<double>(logoSize.height);
    const engine::Vec2 barPosition{static_cast<float>(barX), static_cast<float>(barY)};
    barOff->setPosition(barPosition);
    progressBar->setPosition(barPosition);
    progressBar->setPercentage(0.0f);
}

void LoadScreen::loadNextItem() {
    if (loadingComplete) return;
    const Clock::time_point started = Clock::now();
    if (soundsLeft >= 1) {
        loadNextSound();
        decodePicturesAhead(started);
    } else if (sheetsLeft < 1) {
        loadingComplete = true;
        engine::log("LOADING IS COMPLETE!");
        if (soundOn) engine::AudioEngine::getInstance()->playEffect("loadIsDone.mp3", false, 1.0f, 0.0f, 1.0f);
        // The title is built once the loading screen and its pictures are gone.
        // Built in one frame, without frames of their own for its pictures: at start-up each
        // such frame would put 17 ms more before the first title frame.
        // What was decoded ahead stays held until then (the title's backgrounds among it); a
        // picture not decoded yet is loaded by the title itself.
        engine::TextureCache::getInstance()->cancelImageInSteps();
        engine::Director::getInstance()->replaceScene([held = std::move(decodedAhead)] {
            static_cast<void>(held);  // let go once the title holds them
            return TitleScene::createScene();
        });
        picturesAhead.clear();
        return;
    } else {
        loadNextSpriteSheet();
    }
    updateProgressBar();
}

void LoadScreen::loadNextSound() {
    engine::AudioEngine::getInstance()->preloadEffect(SOUND_FILES[static_cast<std::size_t>(soundsLeft - 1)]);
    --soundsLeft;
}

void LoadScreen::loadNextSpriteSheet() {
    finishPictureAhead(SHEET_PICTURES[static_cast<std::size_t>(sheetsLeft - 1)]);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        SPRITE_SHEETS[static_cast<std::size_t>(sheetsLeft - 1)]);
    --sheetsLeft;
}

void LoadScreen::decodePicturesAhead(Clock::time_point stepStarted) {
    // The last frame's drawing stands for this one's.
    const engine::Director* director = engine::Director::getInstance();
    const std::chrono::duration<double> interval(director->getAnimationInterval());
    const std::chrono::duration<double> drawing(director->getLastFrameTimings().draw);
    const Clock::duration left =
        std::chrono::duration_cast<Clock::duration>(interval - drawing) - (Clock::now() - stepStarted) - KEPT_FREE;
    const Clock::time_point until =
        Clock::now() + std::clamp<Clock::duration>(left, LEAST_AHEAD_A_FRAME, MOST_AHEAD_A_FRAME);
    while (!picturesAhead.empty() && Clock::now() < until) decodeBandAhead();
}

void LoadScreen::finishPictureAhead(const std::string& name) {
    const auto ahead = std::find(picturesAhead.begin(), picturesAhead.end(), name);
    if (ahead == picturesAhead.end()) return;
    // The picture under way is the first; another one is moved first (the one under way is
    // dropped and begun again later).
    std::rotate(picturesAhead.begin(), ahead, ahead + 1);
    while (!decodeBandAhead()) {
    }
}

bool LoadScreen::decodeBandAhead() {
    bool done = false;
    engine::Texture* texture =
        engine::TextureCache::getInstance()->addImageInSteps(picturesAhead.front(), ROWS_A_BAND, done);
    if (!done) return false;
    if (texture != nullptr) decodedAhead.emplace_back(texture);
    picturesAhead.erase(picturesAhead.begin());
    return true;
}

void LoadScreen::updateProgressBar() {
    const float percent =
        static_cast<float>(itemsTotal - soundsLeft - sheetsLeft) / static_cast<float>(itemsTotal) * 100.0f;
    auto* next = engine::CallFunc::create([this] { loadNextItem(); });
    if (progressBar != nullptr) {
        progressBar->runAction(engine::Sequence::create(engine::ProgressTo::create(0.0f, percent), next));
    } else {
        // Without a bar the steps are still paced one a frame, on the layer itself.
        runAction(engine::Sequence::create(engine::DelayTime::create(0.0f), next));
    }
}
