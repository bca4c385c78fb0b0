#pragma once

#include <functional>
#include <vector>

#include "engine/core/Types.h"

namespace engine {
class MenuItem;
class Node;
}  // namespace engine

/// What the autoplayer reads from the running scene, through the engine's node tree only.
namespace SceneQuery {

/// Every node under `root` (depth first, `root` included) for which `accept` is true.
std::vector<engine::Node*> findAll(engine::Node* root, const std::function<bool(engine::Node*)>& accept);
/// True when `node` and all its ancestors are visible and it is in the running scene.
bool isShown(const engine::Node* node);
/// The centre of `node`'s content in world points.
engine::Vec2 worldCentre(const engine::Node* node);
/// Half the world diagonal of `node`'s content divided by the square root of two: about the
/// radius of a round picture.
float worldRadius(const engine::Node* node);
/// The enabled, shown menu items under `root`.
std::vector<engine::MenuItem*> pressableItems(engine::Node* root);

}  // namespace SceneQuery
