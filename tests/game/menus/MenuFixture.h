#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Types.h"

namespace engine {
class Node;
class EventDispatcher;
}  // namespace engine

class TitleScene;

/// The title and its dialogs as the game builds them: the shipped resources with the game's
/// search order, a private writable directory (never the player's real settings), English,
/// fixed random seeds, a fake local clock and a fresh catalogue of other games.
class MenuTest : public testsupport::EngineTest {
public:
    /// Searches `folder` of tests/fixtures/menus/ before the shipped resources.
    static void addFixtureFolder(const std::string& folder);
    static void storeLanguage(const std::string& code);
    /// The calendar time the title's rating reminder and the other-games button see.
    static void setClock(int year, int month, int day, int hour, int minute = 0, int second = 0);

    /// Runs a new title scene and enters it (one frame); the title layer.
    TitleScene* runTitle();
    /// The title layer of the running scene, or null.
    static TitleScene* runningTitle();

    static engine::EventDispatcher& events();
    /// A tap (down and up) on the world centre of `node`'s content.
    static void tap(const engine::Node* node);
    static engine::Vec2 centreOf(const engine::Node* node);
    /// Every node below `root` (depth first) of type T.
    template <typename T>
    static std::vector<T*> findAll(engine::Node* root);

    static std::tm clock;

protected:
    void SetUp() override;
    void TearDown() override;

    testsupport::TempDir writable;

private:
    std::vector<std::string> savedSearchPaths_;
    std::vector<std::string> savedResolutionsOrder_;
    std::string savedWritablePath_;
};

#include "engine/scene/Node.h"

template <typename T>
std::vector<T*> MenuTest::findAll(engine::Node* root) {
    std::vector<T*> found;
    if (root == nullptr) return found;
    if (auto* match = dynamic_cast<T*>(root)) found.push_back(match);
    for (engine::Node* child : root->getChildren()) {
        for (T* inner : findAll<T>(child)) found.push_back(inner);
    }
    return found;
}
