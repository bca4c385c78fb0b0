#include "GameApp.h"

#include "KravixMainScene.h"
#include "LibVantrel/Notice.h"
#include "LibVantrel/StartupController.h"
#include "LoadScreen.h"
#include "engine/core/Surface.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr const char* WINDOW_TITLE = "Grubbit";
constexpr double FRAME_INTERVAL = 1.0 / 60.0;

// The first scene of the game: the loading screen, which opens the title when it is done.
engine::Scene* createFirstScene() { return LoadScreen::createScene(); }

// A game for the level asked at launch (`--start-level N`), straight after start-up. The sprite
// sheets that the loading screen would have preloaded are loaded here.
engine::Scene* createStartLevelScene(int level) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("Main.plist");
    frames->addSpriteFramesWithFile("Decorate.plist");
    return KravixMainScene::createScene(level);
}

}  // namespace

bool GameApp::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    if (director->getSurface() == nullptr) {
        std::unique_ptr<engine::Surface> surface = engine::Surface::create(WINDOW_TITLE);
        if (surface) director->setSurface(std::move(surface));
    }
    director->setAnimationInterval(FRAME_INTERVAL);
    Vantrel::StartupController::startup();
    // A link the desktop cannot open says so on screen, not only in the log.
    Vantrel::Notice::showFailedLinks();
    const std::optional<int>& startLevel = engine::LaunchOptions::get().startLevel;
    director->runWithScene(startLevel ? createStartLevelScene(*startLevel) : createFirstScene());
    return true;
}

void GameApp::applicationDidEnterBackground() { engine::Director::getInstance()->stopAnimation(); }

void GameApp::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }
