/*
 * Prepares the engine's Director with a surface, a frame interval and a design size, then starts
 * the showcase scene; animation stops in the background and resumes afterwards.
 */
#include "ShowcaseApp.h"

#include "ShowcaseScene.h"
#include "engine/core/Surface.h"
#include "engine/scene/Director.h"

bool ShowcaseApp::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // A surface that is already set is kept.
    if (director->getSurface() == nullptr) {
        std::unique_ptr<engine::Surface> surface = engine::Surface::create("Grubbit engine showcase");
        if (!surface) return false;
        director->setSurface(std::move(surface));
    }
    director->setAnimationInterval(1.0 / 60.0);
    director->setDesignResolutionSize(1920.0f, 1080.0f, engine::ResolutionPolicy::FixedHeight);
    // Comes after the design size, because the scene's init places its squares by the visible
    // size.
    director->runWithScene(ShowcaseScene::createScene());
    return true;
}

void ShowcaseApp::applicationDidEnterBackground() { engine::Director::getInstance()->stopAnimation(); }

void ShowcaseApp::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }
