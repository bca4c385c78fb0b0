/*
 * Puts the engine's file lookup, settings folder, random seeds, audio volumes and clock into a
 * known state before each test and takes the borrowed parts back afterwards. Tests first adjust
 * that state through addFixtureFolder, storeLanguage or setClock, then call runTitle, which builds
 * a title scene from it. The clock is one static value shared by the title and the other-games
 * button.
 */
#include "MenuFixture.h"

#include <cstdlib>

#include "LibVantrel/I18n.h"
#include "LibVantrel/OtherGames.h"
#include "LibVantrel/OtherGamesDAO.h"
#include "LibVantrel/Random.h"
#include "LibVantrel/Theme.h"
#include "LibVantrel/URLOpener.h"
#include "TitleScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/event/EventDispatcher.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

std::tm MenuTest::clock{};

void MenuTest::SetUp() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) ::setenv(variable, "en_GB.UTF-8", 1);
    EngineTest::SetUp();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Read before the setters below overwrite them, since TearDown puts exactly these three values
    // back.
    savedSearchPaths_ = files->getSearchPaths();
    savedResolutionsOrder_ = files->getSearchResolutionsOrder();
    savedWritablePath_ = files->getWritablePath();
    files->setWritablePath(writable.path().string() + "/");
    files->setSearchPaths({std::string(GRUBBIT_RESOURCE_DIR) + "/"});
    files->setSearchResolutionsOrder({"ttf", "audio", "hd", "hd/icons"});
    // The shipped texts and styles, whatever other tests of this program loaded before.
    Vantrel::I18n::getInstance()->init("messages.xml");
    Vantrel::Theme::getInstance()->init("theme.xml");

    Vantrel::Random::setSeedOverride(20240601);
    engine::ParticleSystem::setDefaultRandomSeed(7);
    // Dropping the instance here makes the next getInstance build the catalogue anew, so a test
    // can still call addFixtureFolder after SetUp.
    Vantrel::OtherGamesDAO::destroyInstance();
    Vantrel::URLOpener::resetUrlsDictionary();
    engine::AudioEngine::getInstance()->setBackgroundMusicVolume(1.0f);
    engine::AudioEngine::getInstance()->setEffectsVolume(1.0f);

    setClock(2024, 3, 10, 12);
    // The clock is static, so the lambda captures nothing and copies it on each call; a later
    // setClock takes effect without installing a source again.
    auto source = [] { return clock; };
    TitleScene::setLocalTimeSource(source);
    Vantrel::OtherGames::setLocalTimeSource(source);
}

void MenuTest::TearDown() {
    testsupport::resetSingletons();
    TitleScene::setLocalTimeSource({});
    Vantrel::OtherGames::setLocalTimeSource({});
    Vantrel::OtherGames::setDialogFactory({});
    Vantrel::OtherGamesDAO::destroyInstance();
    // Fetched again after resetSingletons, not carried over from before it.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths(savedSearchPaths_);
    files->setSearchResolutionsOrder(savedResolutionsOrder_);
    files->setWritablePath(savedWritablePath_);
    EngineTest::TearDown();
}

void MenuTest::addFixtureFolder(const std::string& folder) {
    // Replaces the whole list, so a second call drops the first folder; files absent from the
    // fixture folder are still found in the shipped resources.
    engine::FileUtils::getInstance()->setSearchPaths(
        {std::string(GRUBBIT_TEST_FIXTURES) + "/menus/" + folder + "/", std::string(GRUBBIT_RESOURCE_DIR) + "/"});
}

void MenuTest::storeLanguage(const std::string& code) {
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    settings->setStringForKey("language", code);
    settings->flush();
}

void MenuTest::setClock(int year, int month, int day, int hour, int minute, int second) {
    // Clears the fields not set below, such as tm_wday and tm_yday, which stay 0. setClock(2024,
    // 3, 10, 12) gives tm_year 124 and tm_mon 2.
    clock = std::tm{};
    clock.tm_year = year - 1900;
    clock.tm_mon = month - 1;
    clock.tm_mday = day;
    clock.tm_hour = hour;
    clock.tm_min = minute;
    clock.tm_sec = second;
}

TitleScene* MenuTest::runTitle() {
    engine::Director* director = engine::Director::getInstance();
    // The first scene must be started, later ones replace the running one; the frame below
    // completes the change before the title is looked up.
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(TitleScene::createScene());
    } else {
        director->replaceScene(TitleScene::createScene());
    }
    runFrames(1);
    return runningTitle();
}

TitleScene* MenuTest::runningTitle() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return nullptr;
    // Looks at direct children of the scene only, not deeper.
    for (engine::Node* child : scene->getChildren()) {
        if (auto* title = dynamic_cast<TitleScene*>(child)) return title;
    }
    return nullptr;
}

engine::EventDispatcher& MenuTest::events() { return engine::Director::getInstance()->getEventDispatcher(); }

engine::Vec2 MenuTest::centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2{size.width / 2.0f, size.height / 2.0f});
}

void MenuTest::tap(const engine::Node* node) {
    // Computed once, so both events hit the same point even if the touch moves or scales the node.
    const engine::Vec2 at = centreOf(node);
    events().dispatchTouchBegan(1, at);
    events().dispatchTouchEnded(1, at);
}
