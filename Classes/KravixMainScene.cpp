// Game scene: creation, entering and leaving, level set-up and the class-level tunables.
#include "KravixMainScene.h"

#include <chrono>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "Effects/BlenderShow.h"
#include "Effects/BonusStage.h"
#include "Effects/PreparedLabels.h"
#include "Effects/RefrigeratorShow.h"
#include "Effects/ScoreBoard.h"
#include "Effects/TimedPowerUpShow.h"
#include "GameCenterController.h"
#include "GameConstants.h"
#include "KravixRules.h"
#include "Level/Level.h"
#include "Level/LevelDAO.h"
#include "LibVantrel/AdController.h"
#include "LibVantrel/GoogleAnalyticsController.h"
#include "LibVantrel/I18n.h"
#include "LibVantrel/NodeUtil.h"
#include "LibVantrel/SpriteLoader.h"
#include "LibVantrel/TextHelpers.h"
#include "LibVantrel/Theme.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

// Values at program start; `resetStaticVariables` gives the first two other values, so the first
// game after launch is a little kinder with special targets and first foods.
int KravixMainScene::specialTargetChance = 6;
int KravixMainScene::firstFoodChance = 15;
int KravixMainScene::bonusLevelChance = 10;
float KravixMainScene::spawnInterval = 1.0f;
int KravixMainScene::maxFoodsPerSpawn = 2;
int KravixMainScene::minFoodsPerSpawn = 1;
float KravixMainScene::gravityY = -900.0f;
float KravixMainScene::throwSpeedFactor = 1.0f;

namespace {

constexpr float GRAVITY_STEP = 1.05f;
constexpr float GRAVITY_LIMIT = -1300.0f;
constexpr float THROW_SPEED_STEP = 1.05f;
constexpr float THROW_SPEED_LIMIT = 1.3f;
constexpr float SPAWN_PACE_STEP = 0.99f;
constexpr int BACKGROUND_Z_ORDER = 10;
constexpr float BACKGROUND_OVERFLOW = 1.2f;
constexpr float SCORE_LABEL_HEIGHT = 0.15f;
constexpr float STAGE_MESSAGE_DELAY = 0.1f;

}  // namespace

engine::Scene* KravixMainScene::createScene(int level) {
    engine::Scene* scene = engine::Scene::createWithPhysics();
    KravixMainScene* layer = create(level);
    if (scene == nullptr || layer == nullptr) return scene;
    layer->setPhysicsWorld(scene->getPhysicsWorld());
    scene->addChild(layer);
    return scene;
}

std::vector<std::string> KravixMainScene::picturesToLoadFirst(int level) {
    const int levelCount = LevelDAO::getInstance()->numberOfLevels();
    const int shown = KravixRules::wrapLevel(level, levelCount, 0).currentLevel;
    std::vector<std::string> pictures;
    for (const std::string& name :
         {"Bg" + std::to_string(shown) + ".png", std::string("life.png"), std::string("life-off.png")}) {
        if (!engine::SpriteFrameCache::getInstance()->hasFrame(name)) pictures.push_back(name);
    }
    return pictures;
}

KravixMainScene* KravixMainScene::create(int level) {
    auto* layer = new KravixMainScene();
    if (layer->init(level)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

KravixMainScene::~KravixMainScene() = default;

bool KravixMainScene::init(int level) {
    if (!engine::Layer::init()) return false;
    startLevel = level;
    setupShows();
    preloadEffectPictures();
    setupLevel(level);
    setupScorelabel();
    setupFloor();
    setupBladeListener(false);
    setupContactListener();
    setupPauseListeners();
    setupLives();
    scheduleSpawning();
    return true;
}

namespace {
// Pictures that are shown first in the middle of play: the blender show, the power-ups'
// badges, flash and countdowns, the ice, the blades, the lives and the particles' textures.
constexpr const char* EFFECT_PICTURES[] = {"blender.png",
                                           "blender-up.png",
                                           "mix1.png",
                                           "mix2.png",
                                           "mix3.png",
                                           "twister.png",
                                           "2x.png",
                                           "shild.png",
                                           "raio.png",
                                           "clock.png",
                                           "clock2.png",
                                           "ice1.png",
                                           "ice2.png",
                                           "ice3.png",
                                           "life.png",
                                           "life-off.png",
                                           BLADE_TEXTURE,
                                           CLEAVER_BLADE_TEXTURE,
                                           IMMUNITY_BLADE_TEXTURE,
                                           "particle-spark.png",
                                           "particle-glow.png",
                                           "particle-smoke.png",
                                           "particle-star.png",
                                           "particle-snowflake.png"};
constexpr std::size_t EFFECT_PICTURE_COUNT = std::size(EFFECT_PICTURES);
// Then the pictures of the game's end, kept past it: decoded in the game-over frame they held
// it up for 25-70 ms (the score board's frame, and the rating dialog's 1.5 s later).
constexpr const char* SCORE_BOARD_PICTURES[] = {"frame-level.png", "star-frame.png"};
constexpr std::size_t PRELOAD_COUNT = EFFECT_PICTURE_COUNT + std::size(SCORE_BOARD_PICTURES);
const char* preloadedPictureAt(std::size_t i) {
    return i < EFFECT_PICTURE_COUNT ? EFFECT_PICTURES[i] : SCORE_BOARD_PICTURES[i - EFFECT_PICTURE_COUNT];
}
constexpr const char* PRELOAD_KEY = "preloadEffectPictures";
constexpr const char* LEAVING_KEY = "destroyLeavingPictures";
}  // namespace

void KravixMainScene::preloadEffectPictures() {
    // Decoded all in the first frame they froze it for 46-78 ms; one a frame (a large one over
    // a few) they are all in by about the 25th frame, long before the first wave (a second in)
    // can throw a power-up.
    preloadedPictures.clear();
    scoreBoardPictures.clear();
    nextEffectPicture = 0;
    schedule([this](float) { preloadNextEffectPicture(); }, 0.0f, PRELOAD_KEY);
}

bool KravixMainScene::hasPreloadedEffectPictures() const { return nextEffectPicture >= EFFECT_PICTURE_COUNT; }

void KravixMainScene::preloadNextEffectPicture() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    // Pictures drawn from a sprite sheet are loaded already and cost no frame.
    while (nextEffectPicture < PRELOAD_COUNT && frames->hasFrame(preloadedPictureAt(nextEffectPicture))) {
        ++nextEffectPicture;
    }
    if (nextEffectPicture >= PRELOAD_COUNT) {
        unschedule(PRELOAD_KEY);
        // The frames of play from here on have time for the labels of the game's end too.
        if (!gameOver) orderEndOfGameLabels(std::nullopt);
        return;
    }
    // A large one goes to the driver 64 rows at a time, for at most 8 ms of each frame.
    const char* picture = preloadedPictureAt(nextEffectPicture);
    const auto started = std::chrono::steady_clock::now();
    bool done = false;
    engine::Texture* texture = nullptr;
    while (!done && std::chrono::steady_clock::now() - started < std::chrono::milliseconds(8)) {
        texture = engine::TextureCache::getInstance()->addImageInSteps(picture, 64, done);
    }
    if (!done) return;
    ++nextEffectPicture;
    if (texture == nullptr) return;
    // Uploading now lets the texture drop its pixels before it is needed.
    if (engine::Renderer* renderer = engine::Director::getInstance()->getRenderer()) texture->getSdlTexture(*renderer);
    (nextEffectPicture > EFFECT_PICTURE_COUNT ? scoreBoardPictures : preloadedPictures).emplace_back(texture);
}

void KravixMainScene::releaseEffectPictures() {
    unschedule(PRELOAD_KEY);
    nextEffectPicture = PRELOAD_COUNT;
    // Once the game is over no power-up can start any more: the pictures (23 MB) leave the
    // cache now, but those still on screen, which go with their sprites. A new game loads them
    // again. Their textures are destroyed one a frame from the next frame on: the driver takes
    // up to 1.5 ms to free a large one, and the board's frame has the board to draw.
    auto* textures = engine::TextureCache::getInstance();
    for (engine::RefPtr<engine::Texture>& picture : preloadedPictures) {
        // Two names may give one texture: it leaves the cache once the last of them lets go.
        engine::Texture* texture = picture.get();
        if (texture->getReferenceCount() == 1) {
            leavingPictures.push_back(std::move(picture));  // not cached any more: ours alone
            continue;
        }
        picture.reset();
        if (texture->getReferenceCount() == 1) {  // the cache's alone (or a sprite's, which keeps it anyway)
            leavingPictures.emplace_back(texture);
            textures->removeTexture(texture);
        }
    }
    preloadedPictures.clear();
    if (!leavingPictures.empty() && !isScheduled(LEAVING_KEY)) {
        schedule([this](float) { destroyNextLeavingPicture(); }, 0.0f, LEAVING_KEY);
    }
}

void KravixMainScene::destroyNextLeavingPicture() {
    if (!leavingPictures.empty()) leavingPictures.erase(leavingPictures.begin());
    if (!leavingPictures.empty()) return;
    unschedule(LEAVING_KEY);
    if (engine::Renderer* renderer = engine::Director::getInstance()->getRenderer()) {
        renderer->reclaimDestroyedTexturesSoon();
    }
}

void KravixMainScene::scheduleSpawning() {
    schedule([this](float elapsed) { spawnNewFood(elapsed); }, spawnInterval, SPAWN_KEY);
}

void KravixMainScene::onEnter() {
    engine::Layer::onEnter();
    Vantrel::AdController::hideAds();
}

void KravixMainScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    if (physicsWorld != nullptr) physicsWorld->setGravity({0.0f, gravityY});
    Vantrel::GoogleAnalyticsController::sendEvent("entered Kravix", ANALYTICS_CATEGORY, ANALYTICS_KRAVIX_SCENE,
                                                  ANALYTICS_VALUE, nullptr);
}

void KravixMainScene::onExitTransitionDidStart() {
    engine::Layer::onExitTransitionDidStart();
    unscheduleAllCallbacks();
    Vantrel::AdController::showAds();
}

void KravixMainScene::setupLevel(int level) {
    gravityY *= GRAVITY_STEP;
    if (gravityY < GRAVITY_LIMIT) gravityY = GRAVITY_LIMIT;
    throwSpeedFactor *= THROW_SPEED_STEP;
    if (throwSpeedFactor > THROW_SPEED_LIMIT) throwSpeedFactor = THROW_SPEED_LIMIT;

    const int levelCount = LevelDAO::getInstance()->numberOfLevels();
    const KravixRules::LevelWrap wrap = KravixRules::wrapLevel(level, levelCount, levelCycle);
    currentLevel = wrap.currentLevel;
    levelCycle = wrap.levelCycle;

    setupMinAndMaxFoodSpawns();
    const std::string backgroundName = "Bg" + std::to_string(currentLevel) + ".png";
    setupBackground(backgroundName.c_str());

    spawnInterval *= SPAWN_PACE_STEP;
    // While the blender runs, its fast pace stays; its end brings the new pace.
    if (!blenderActive) {
        unschedule(SPAWN_KEY);
        scheduleSpawning();
    }

    const char* stageTemplate = Vantrel::I18n::getInstance()->t("Stage");
    std::string stageText = stageTemplate != nullptr ? stageTemplate : "Stage ${stage}";
    Vantrel::replaceStringSegmentWithString(
        stageText, "${stage}", std::to_string(KravixRules::stageNumber(levelCycle, levelCount, currentLevel)));
    showDialog(stageText.c_str(), "instruction", STAGE_MESSAGE_DELAY);

    const std::string analyticsAction = "Entered " + stageText;
    Vantrel::GoogleAnalyticsController::sendEvent(analyticsAction.c_str(), ANALYTICS_CATEGORY, "Default screen",
                                                  ANALYTICS_VALUE, nullptr);

    if (currentLevel > 1) {
        const std::string key = "level" + std::to_string(currentLevel);
        engine::SettingsStore* settings = engine::SettingsStore::getInstance();
        settings->setBoolForKey(key, true);
        GameCenterController::setAchievementProgress(key.c_str(), 100);
        // A level-up comes in the middle of play: the disk work goes beside the frame.
        settings->flushInBackground();
    }
}

void KravixMainScene::setupMinAndMaxFoodSpawns() {
    const Level* level = LevelDAO::getInstance()->findLevelByPosition(currentLevel - 1);
    if (level == nullptr) {
        // No level list (or no such level): the wave sizes stay as they were.
        engine::logMessage(engine::LogLevel::Error, "%s has no level %d; the wave sizes stay %d to %d", LEVELS_XML_FILE,
                           currentLevel, minFoodsPerSpawn, maxFoodsPerSpawn);
        return;
    }
    maxFoodsPerSpawn = level->getMaxFoodsOnEachSpawn();
    minFoodsPerSpawn = level->getMinFoodsOnEachSpawn();
}

void KravixMainScene::setupBackground(const char* picture) {
    if (background != nullptr && canReplaceBackgroundWith(picture)) {
        // Every background is opaque and covers the screen: kept, the one replaced would be
        // drawn hidden underneath and hold its picture (8 MB) until the game ends, one more at
        // each level. It goes before the next one is loaded, so the two are never held at once.
        engine::Texture* previous = background->getTexture();
        background->removeFromParentAndCleanup(true);
        background = nullptr;
        engine::TextureCache::getInstance()->removeTextureIfUnused(previous);
        if (engine::Renderer* renderer = engine::Director::getInstance()->getRenderer()) {
            renderer->reclaimDestroyedTextures();
        }
    }
    engine::Sprite* sprite = Vantrel::SpriteLoader::loadSprite(picture);
    if (sprite == nullptr) return;
    if (background != nullptr) background->removeFromParentAndCleanup(true);  // the same picture again
    background = sprite;
    addChild(sprite, BACKGROUND_Z_ORDER);
    Vantrel::NodeUtil::fitToScreen(sprite);
    sprite->setScale(sprite->getScaleX() * BACKGROUND_OVERFLOW, sprite->getScaleY() * BACKGROUND_OVERFLOW);
    Vantrel::NodeUtil::placeOnMiddleCenter(sprite);
}

bool KravixMainScene::canReplaceBackgroundWith(const char* picture) const {
    // A picture that cannot be found leaves the current background on screen.
    const bool found = engine::SpriteFrameCache::getInstance()->hasFrame(picture) ||
                       !engine::FileUtils::getInstance()->fullPathForFilename(picture).empty();
    // The same picture again (a one-level list that wraps round) is kept, not decoded anew.
    return found && engine::TextureCache::getInstance()->getTextureForKey(picture) != background->getTexture();
}

void KravixMainScene::setupScorelabel() {
    engine::Label* label = Vantrel::Theme::getInstance()->labelWithFontStyleKey("score", "0");
    if (label == nullptr) return;
    label->setScale(Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenHeight(label, SCORE_LABEL_HEIGHT));
    addChild(label, INTERFACE_Z_ORDER);
    Vantrel::NodeUtil::placeOn(label, {0.1f, 0.9f});
    scoreLabel = label;
}

void KravixMainScene::setupFloor() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::PhysicsBody* body = engine::PhysicsBody::createBox({4.0f * window.width, 0.05f * window.height});
    body->setDynamic(false);
    body->setCollisionBitmask(0);
    body->setContactTestBitmask(ContactCategories::FLOOR_MASK);
    engine::Node* floor = engine::Node::create();
    floor->setPhysicsBody(body);
    addChild(floor);
    Vantrel::NodeUtil::placeOn(floor, {0.5f, -0.5f});
}

void KravixMainScene::resetStaticVariables() {
    specialTargetChance = 15;
    firstFoodChance = 9;
    spawnInterval = 1.0f;
    maxFoodsPerSpawn = 2;
    minFoodsPerSpawn = 1;
    gravityY = -900.0f;
    throwSpeedFactor = 1.0f;
}

int KravixMainScene::livesLeft() const {
    int left = 0;
    for (const auto& icon : lives) left += icon && icon->getTag() == 1 ? 1 : 0;
    return left;
}
