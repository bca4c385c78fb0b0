// Game scene: the waves of targets and how each one is thrown.
#include <array>

#include "Food/FoodDAO.h"
#include "KravixMainScene.h"
#include "KravixRules.h"
#include "LibVantrel/Random.h"
#include "Target.h"
#include "WaveComposer.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

// Throws one wave: it draws how many targets to make, lets one WaveComposer pick the food and
// z-order for each, and hands the model of each target to throwFood(), which places it and gives
// it its impulse. The catalogue is looked up by currentLevel on every call, so a level change
// shows from the next wave on.
void KravixMainScene::spawnNewFood(float /*elapsed*/) {
    FoodDAO* catalogue = FoodDAO::getInstance(currentLevel);
    if (!catalogue->isUsable()) {
        // The catalogue has said what is wrong with the foods file; a broken catalogue throws
        // nothing, and the next wave reads the file again.
        engine::log("No wave for level %d: its foods cannot be used", currentLevel);
        return;
    }
    // The upper bound is exclusive, hence the + 1: limits of 2 and 4 draw 2, 3 or 4.
    const int count = Vantrel::Random::randomInt(minFoodsPerSpawn, maxFoodsPerSpawn + 1);
    WaveComposer wave(specialTargetChance, firstFoodChance, bonusLevelActive);
    for (int i = 0; i < count; ++i) {
        const WaveComposer::Slot slot = wave.next(catalogue->numberOfFoods());
        engine::log("random index is %d", slot.position);
        Food* food = catalogue->findFoodByPosition(slot.position);
        if (food == nullptr) {
            engine::log("The catalogue of level %d has no food at position %d", currentLevel, slot.position);
            // The slot is used up, so the wave comes out smaller than count.
            continue;
        }
        Target* target = Target::create(food);
        if (target == nullptr) continue;
        addChild(target, slot.zOrder);
        auto* model = static_cast<engine::Sprite*>(target->getChildByTag(Target::MODEL_TAG));
        throwFood(model);
        // While the blender runs every new food goes straight into the jar.
        if (blenderActive && model != nullptr && model->getPhysicsBody() != nullptr) {
            moveFoodsToBlenderThenRemove(model->getPhysicsBody());
        }
        engine::log("New %s added to the scene", food->getName());
        engine::log("New %s added to the scene", food->getName());
    }
}

void KravixMainScene::throwFood(engine::Sprite* model) {
    if (model == nullptr) return;
    const float w = engine::Director::getInstance()->getVisibleSize().width;
    // Starts may lie a fifth of the width beyond either edge: a width of 1000 gives -200 up to
    // 1199.
    const float x =
        static_cast<float>(Vantrel::Random::randomInt(static_cast<int>(-0.2f * w), static_cast<int>(1.2f * w)));
    const engine::Rect box = model->getBoundingBox();
    // Uses the longer side: a 100 x 60 box starts with its centre at 10 - 50 = -40.
    model->setPosition(x, KravixRules::throwStartY(box.size));

    engine::PhysicsBody* body = model->getPhysicsBody();
    const float mass = body != nullptr ? body->getMass() : 1.0f;
    const int h = Vantrel::Random::randomInt(200, 500);
    const std::array<int, 2> range = KravixRules::verticalStrengthRange(throwSpeedFactor);
    const int v = Vantrel::Random::randomInt(range[0], range[1]);
    // The impulse grows with the mass, so light and heavy foods leave equally fast: x = -200, w =
    // 1000, h = 300 gives spread 1.15 and 300 x 1.15 x 0.8 = 276 to the right.
    if (body != nullptr) body->applyImpulse(KravixRules::throwImpulse(h, v, x, w, mass));
}
