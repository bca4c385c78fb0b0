#pragma once

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "KravixMainScene.h"
#include "Target.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

/// A game scene running on the shipped resources, with the settings store in a temporary
/// directory, a fixed random seed and the tunables at their program-start values.
class GameSceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Starts a game at `level` as the running scene and runs its first frame. Gravity is
    /// switched off so that placed targets stay where a test puts them.
    KravixMainScene* startGame(int level);
    /// A target of the level-1 food at `position`, added to the game with its model at `where`
    /// and at rest.
    Target* placeTarget(int position, const engine::Vec2& where);
    /// Places a target where the floor sensor lies and steps until it has been handled.
    void dropOnFloor(int position);
    /// The targets in the game, in child order.
    std::vector<Target*> targets() const;
    /// Children of the game whose body has `mask` as its contact-test mask.
    int bodiesWithMask(unsigned mask) const;
    /// Every label in the running scene whose text is `text`.
    std::vector<engine::Label*> labelsWithText(const std::string& text) const;
    /// The settings store as a fresh start of the program would read it.
    void reloadSettings();
    /// Uses `directory` (holding data files) before the shipped resources.
    void preferResourcesIn(const std::string& directory);

    testsupport::TempDir writable_;
    testsupport::LogCapture log_;
    KravixMainScene* game_ = nullptr;

private:
    std::vector<std::string> savedPaths_;
    std::vector<std::string> savedOrder_;
    std::string savedWritable_;
};
