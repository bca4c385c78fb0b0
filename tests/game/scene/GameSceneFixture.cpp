/*
 * Gives each test a game on the shipped resources under fixed conditions, and helpers to place
 * targets and look into the node tree. SetUp() saves the file settings before replacing them and
 * TearDown() puts them back. startGame() must come before the helpers that go through game_, since
 * it is what fills that pointer.
 */
#include "GameSceneFixture.h"

#include <functional>

#include "Food/FoodDAO.h"
#include "LibVantrel/DataFileError.h"
#include "LibVantrel/Random.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

namespace {

// Visits a node before its children, depth first. The starting node must not be null.
void walk(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    visit(node);
    for (engine::Node* child : node->getChildren()) walk(child, visit);
}

}  // namespace

void GameSceneTest::SetUp() {
    EngineTest::SetUp();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    savedPaths_ = files->getSearchPaths();
    savedOrder_ = files->getSearchResolutionsOrder();
    savedWritable_ = files->getWritablePath();
    files->setWritablePath(writable_.path().string() + "/");
    // A fault an earlier test of this program reported is said again here.
    Vantrel::DataFileError::forgetReported();
    files->setSearchPaths({std::string(GRUBBIT_RESOURCE_DIR) + "/"});
    files->setSearchResolutionsOrder({"ttf", "audio", "hd", "hd/icons"});
    Vantrel::Random::setSeedOverride(4242);

    // These are static, so a value changed by one test would carry over into the next game of the
    // same program if it were not set again here.
    KravixMainScene::specialTargetChance = 6;
    KravixMainScene::firstFoodChance = 15;
    KravixMainScene::bonusLevelChance = 10;
    KravixMainScene::spawnInterval = 1.0f;
    KravixMainScene::maxFoodsPerSpawn = 2;
    KravixMainScene::minFoodsPerSpawn = 1;
    KravixMainScene::gravityY = -900.0f;
    KravixMainScene::throwSpeedFactor = 1.0f;
}

void GameSceneTest::TearDown() {
    // The pointer does not own the game, so it is dropped before the base class tears down. The
    // paths go back only afterwards, so that teardown still runs with the test's own directories.
    game_ = nullptr;
    EngineTest::TearDown();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths(savedPaths_);
    files->setSearchResolutionsOrder(savedOrder_);
    files->setWritablePath(savedWritable_);
}

KravixMainScene* GameSceneTest::startGame(int level) {
    engine::Scene* scene = KravixMainScene::createScene(level);
    engine::Director::getInstance()->runWithScene(scene);
    runFrames(1);
    game_ = nullptr;
    // The game is a child of the scene and is found by its type. With none there the result is
    // null, which is why callers assert on it.
    for (engine::Node* child : scene->getChildren()) {
        if (auto* game = dynamic_cast<KravixMainScene*>(child)) game_ = game;
    }
    // Comes after the first frame, so that frame still runs with the game's own gravity.
    if (game_ != nullptr) game_->getPhysicsWorld()->setGravity({0.0f, 0.0f});
    return game_;
}

Target* GameSceneTest::placeTarget(int position, const engine::Vec2& where) {
    // The food comes from level 1 whatever level the game was started at, so the position must
    // exist in that group.
    Food* food = FoodDAO::getInstance(1)->findFoodByPosition(position);
    Target* target = Target::create(food);
    game_->addChild(target, 15);
    engine::Sprite* model = target->getModel();
    model->setPosition(where);
    // Clears any speed the target got while being created or added. Together with the gravity
    // switched off in startGame(), this keeps it at the given place.
    model->getPhysicsBody()->setVelocity({0.0f, 0.0f});
    return target;
}

void GameSceneTest::dropOnFloor(int position) {
    placeTarget(position, {960.0f, -540.0f});
    runFrames(2);
}

std::vector<Target*> GameSceneTest::targets() const {
    std::vector<Target*> found;
    for (engine::Node* child : game_->getChildren()) {
        if (auto* target = dynamic_cast<Target*>(child)) found.push_back(target);
    }
    return found;
}

int GameSceneTest::bodiesWithMask(unsigned mask) const {
    int count = 0;
    for (engine::Node* child : game_->getChildren()) {
        // The mask must match exactly: a body with further bits set is not counted, nor is one
        // attached deeper than the game's direct children.
        if (child->getPhysicsBody() != nullptr && child->getPhysicsBody()->getContactTestBitmask() == mask) ++count;
    }
    return count;
}

std::vector<engine::Label*> GameSceneTest::labelsWithText(const std::string& text) const {
    std::vector<engine::Label*> found;
    // Starts at the running scene and not at game_, so labels outside the game node are found too.
    walk(engine::Director::getInstance()->getRunningScene(), [&](engine::Node* node) {
        auto* label = dynamic_cast<engine::Label*>(node);
        if (label != nullptr && label->getString() == text) found.push_back(label);
    });
    return found;
}

// The next getInstance() builds a new store, which has to read its values from the temporary
// directory again.
void GameSceneTest::reloadSettings() { engine::SettingsStore::destroyInstance(); }

void GameSceneTest::preferResourcesIn(const std::string& directory) {
    // Replaces the whole list, so a second call drops the directory of the first. Files missing
    // from the given directory still come from the shipped resources.
    engine::FileUtils::getInstance()->setSearchPaths({directory + "/", std::string(GRUBBIT_RESOURCE_DIR) + "/"});
}
