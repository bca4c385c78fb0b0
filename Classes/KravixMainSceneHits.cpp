// Game scene: what a contact means (slice, pick-up, miss), the score and the lives.
#include <algorithm>
#include <string>

#include "GameCenterController.h"
#include "GameConstants.h"
#include "KravixMainScene.h"
#include "KravixRules.h"
#include "Level/LevelDAO.h"
#include "LibVantrel/NodeUtil.h"
#include "LibVantrel/Random.h"
#include "LibVantrel/Sound.h"
#include "LibVantrel/SpriteLoader.h"
#include "Target.h"
#include "WB_MotionStreak.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/physics/EventListenerPhysicsContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

namespace {

// Must equal the number of slots setupLives fills, because removeLife takes the loss of slot
// LIFE_COUNT - 1 as the end of the game.
constexpr int LIFE_COUNT = 3;
// Share of the screen height. The icon that lifeAnimation flies in is scaled with the same share,
// so a restored life matches its neighbours only while both values agree.
constexpr float LIFE_ICON_HEIGHT = 0.1f;

engine::Node* nodeOf(const engine::PhysicsShape* shape) {
    return shape != nullptr && shape->getBody() != nullptr ? shape->getBody()->getNode() : nullptr;
}

// The physics body sits on the model, which is a child of the Target, so the food is found one
// step above the body's node. The result is null when there is no body or node, or when the parent
// is not a Target.
Target* targetOf(const engine::PhysicsShape* shape) {
    engine::Node* model = nodeOf(shape);
    return model != nullptr ? dynamic_cast<Target*>(model->getParent()) : nullptr;
}

}  // namespace

// The listener captures this layer, so it is registered on the layer itself and does not outlive
// it.
void KravixMainScene::setupContactListener() {
    engine::EventListenerPhysicsContact* listener = engine::EventListenerPhysicsContact::create();
    listener->onContactBegin = [this](engine::PhysicsContact& contact) { return onContactBegin(contact); };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

// Sorts a contact by the two bitmasks, in either shape order, and acts on a blade or the floor
// meeting something. A blade touching a half finds no target, so halves are not cut again. Each
// path returns true, whatever was handled.
bool KravixMainScene::onContactBegin(engine::PhysicsContact& contact) {
    const engine::PhysicsShape* shapeA = contact.getShapeA();
    const engine::PhysicsShape* shapeB = contact.getShapeB();
    if (shapeA == nullptr || shapeB == nullptr) return true;
    const unsigned a = shapeA->getContactTestBitmask();
    const unsigned b = shapeB->getContactTestBitmask();
    // Two shapes of the same kind, such as two foods bumping into each other, mean nothing to the
    // rules.
    if (a == b) return true;

    const bool blade = a == ContactCategories::BLADE_MASK || b == ContactCategories::BLADE_MASK;
    const bool floor = a == ContactCategories::FLOOR_MASK || b == ContactCategories::FLOOR_MASK;
    Target* target = nullptr;
    engine::Node* piece = nullptr;
    if (blade) {
        if (b == ContactCategories::TARGET_MASK) {
            target = targetOf(shapeB);
        } else if (a == ContactCategories::TARGET_MASK) {
            target = targetOf(shapeA);
        }
    } else if (floor) {
        if (b == ContactCategories::TARGET_MASK) {
            target = targetOf(shapeB);
        } else if (a == ContactCategories::TARGET_MASK) {
            target = targetOf(shapeA);
        } else if (b == ContactCategories::FRAGMENT_MASK || b == ContactCategories::RELEASED_BLADE_MASK) {
            // A released blade falls like a half and is cleared away in the same manner when it
            // reaches the floor.
            piece = nodeOf(shapeB);
        } else if (a == ContactCategories::FRAGMENT_MASK || a == ContactCategories::RELEASED_BLADE_MASK) {
            piece = nodeOf(shapeA);
        }
    }

    // Whatever the handling removes stays alive until this handler returns.
    const engine::RefPtr<Target> keepTarget(target);
    const engine::RefPtr<engine::Node> keepPiece(piece);
    if (blade && target != nullptr) {
        const engine::PhysicsShape* bladeShape = a == ContactCategories::BLADE_MASK ? shapeA : shapeB;
        // The path and radius are handed to targetWasHit through members and are valid only during
        // this call. The path is cleared afterwards so that no later hit reuses it.
        cutPath = bladeShape->getBody()->getSweptPath();
        cutRadius = bladeShape->getRadius();
        targetWasHit(target, false);
        cutPath.clear();
    } else if (floor && target != nullptr) {
        const int kind = target->getTag();
        const bool harmless = kind == Target::BOMB_TAG || kind == Target::EXTRA_LIFE_TAG ||
                              kind == Target::BLENDER_TAG || kind == Target::REFRIGERATOR_TAG ||
                              kind == Target::CLEAVER_TAG;
        if (!harmless && !gameOver && !bonusLevelActive) removeLife();
        engine::log("Fruit will be removed");
        removeTarget(target);
    } else if (floor && piece != nullptr) {
        engine::log("Fragment will be removed");
        piece->removeAllChildrenWithCleanup(true);
        piece->removeFromParentAndCleanup(true);
    }
    return true;
}

// This may drop the last reference to the target, so both callers in this file hold a RefPtr to it
// while they still use it.
void KravixMainScene::removeTarget(Target* target) {
    target->removeAllChildrenWithCleanup(true);
    target->removeFromParentAndCleanup(true);
}

// Raises a stored count by one and reports it as a percentage. With 3 stored, 4 is written and 40
// reported; with 12 stored, the 130 is capped at 100.
void KravixMainScene::countEvent(const char* key) {
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    const int count = settings->getIntegerForKey(key, 0);
    settings->setIntegerForKey(key, count + 1);
    // The counts are the player's record of what they did, so they go to disk at once; but a
    // blender can bring several pick-ups in one frame, so the writing happens beside it.
    settings->flushInBackground();
    // Each count is an achievement earned at ten times.
    GameCenterController::setAchievementProgress(key, std::min((count + 1) * 10, 100));
}

// Applies the effect of a target that was sliced or, with byBlender, swallowed by the jar. Special
// targets return from the switch without scoring; ordinary foods fall through to the score. The
// null check matters because the blender passes in the unchecked result of a dynamic_cast.
void KravixMainScene::targetWasHit(Target* target, bool byBlender) {
    if (target == nullptr) return;
    const engine::RefPtr<Target> keep(target);
    if (gameOver) {
        // The game has ended (a food still on its way into the blender, say): the target goes,
        // but it scores nothing and starts nothing behind the score board.
        removeTarget(target);
        return;
    }
    switch (target->getTag()) {
        case Target::BOMB_TAG:
            // Inside the jar or under immunity a bomb just vanishes: no explosion, no end of the
            // game, no count.
            if (!byBlender && !immunityActive) {
                bombAnimation(target->getModelPos());
                countEvent(ACHIEVEMENT_BOMB_10_TIMES);
            }
            removeTarget(target);
            return;
        case Target::EXTRA_LIFE_TAG:
            lifeAnimation(target->getModelPos());
            removeTarget(target);
            countEvent(ACHIEVEMENT_LIFE_10_TIMES);
            return;
        case Target::BLENDER_TAG:
            // A blender sucked into the jar still counts, but must not start a second show over
            // the running one.
            if (!byBlender) blenderWasTouched();
            removeTarget(target);
            countEvent(ACHIEVEMENT_BLENDER_10_TIMES);
            return;
        case Target::REFRIGERATOR_TAG:
            refrigeratorWasTouched();
            removeTarget(target);
            countEvent(ACHIEVEMENT_REFRIGERATOR_10_TIMES);
            return;
        case Target::CLEAVER_TAG:
            cleaverWasTouched();
            removeTarget(target);
            countEvent(ACHIEVEMENT_CLEAVER_10_TIMES);
            return;
        case Target::IMMUNITY_TAG:
            immunityWasTouched();
            removeTarget(target);
            countEvent(ACHIEVEMENT_IMMUNITY_10_TIMES);
            return;
        default: break;
    }
    if (byBlender) {
        removeTarget(target);
    } else {
        // The model's position is relative to the target, so the sum gives it in the layer's
        // space. The swept path is converted to that same space below, since cutDirection compares
        // the two.
        const engine::Vec2 model = target->getPosition() + target->getModelPos();
        const float trailX = bladeStreak != nullptr ? bladeStreak->getPositionX() : bladePosition.x;
        // The cut follows the way the blade crossed the food; where the blade only stood (a
        // tap), it goes away from the side the blade is on.
        std::vector<engine::Vec2> path;
        path.reserve(cutPath.size());
        for (const engine::Vec2& point : cutPath) path.push_back(convertToNodeSpace(point));
        const engine::Size box =
            target->getModel() != nullptr ? target->getModel()->getBoundingBox().size : engine::Size{};
        // Blade radius plus half the longer side of the model: radius 10 and a box of 80 by 60
        // give 50. Without a model the box is zero and only the radius counts.
        const float reach = cutRadius + 0.5f * std::max(box.width, box.height);
        target->splitTarget(KravixRules::cutDirection(path, model, reach, trailX));
    }
    score += 1.0f;
    // While the cleaver is active a food is worth two points instead of one, swallowed foods
    // included.
    if (cleaverActive) score += 1.0f;
    updateScore();
}

// Reports progress, shows the score and starts the next level when it is due. Thresholds pair with
// SCORE_ACHIEVEMENTS by index, so their orders must match. Percentages are cut to whole numbers:
// 25 points report 25, 10, 5 and 2.
void KravixMainScene::updateScore() {
    static constexpr int thresholds[] = {100, 250, 500, 1000};
    for (std::size_t i = 0; i < std::size(thresholds); ++i) {
        GameCenterController::setAchievementProgress(
            SCORE_ACHIEVEMENTS[i], static_cast<int>(score / static_cast<float>(thresholds[i]) * 100.0f));
    }
    Vantrel::Sound::playEffect("loadIsDone", false);
    const std::string text = KravixRules::scoreText(score);
    // Once the game is over, scoreLabel can point to the "Game Over" title, which a late score
    // must not overwrite.
    if (scoreLabel != nullptr && !gameOver) scoreLabel->setString(text);
    engine::log("Score %s", text.c_str());

    if (gameOver) return;  // no level-up behind the score board
    const int levelCount = LevelDAO::getInstance()->numberOfLevels();
    if (score >= KravixRules::neededScore(levelCycle, levelCount, currentLevel, startLevel)) {
        const int draw = Vantrel::Random::randomInt(0, 99);
        // The chance is in percent: at 20, draws 0 to 19 start the bonus stage and higher ones the
        // next level. That level may lie past the last one; setupLevel then begins a new cycle.
        if (draw < bonusLevelChance) {
            setupBonusLevel();
        } else {
            setupLevel(currentLevel + 1);
        }
    }
}

// Tag 1 marks a life still held, 0 a lost one. Slots run leftwards from the right: index 0 sits at
// 0.9 of the width, index 2 at 0.7. lifeAnimation computes its destination with the same formula,
// so change both together.
engine::Sprite* KravixMainScene::makeLifeIcon(const char* picture, int tag, int index) {
    engine::Sprite* icon = Vantrel::SpriteLoader::loadSprite(picture);
    // An empty sprite stands in for a missing picture, because the searches through lives read
    // each icon's tag without a null check.
    if (icon == nullptr) icon = engine::Sprite::create();
    addChild(icon, INTERFACE_Z_ORDER);
    icon->setScale(Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenHeight(icon, LIFE_ICON_HEIGHT));
    icon->setTag(tag);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    icon->setPosition(0.9f * visible.width - static_cast<float>(index) * 0.1f * visible.width, 0.9f * visible.height);
    return icon;
}

void KravixMainScene::setupLives() {
    lives.clear();
    for (int i = 0; i < LIFE_COUNT; ++i) lives.emplace_back(makeLifeIcon("life.png", 1, i));
}

void KravixMainScene::removeLife() {
    if (gameOver) return;
    // The first lit slot from index 0 is the one lost. After slots 0 and 1 are gone, an extra life
    // relights slot 1, so the next miss takes slot 1 again and not the last life.
    const auto lit = std::find_if(lives.begin(), lives.end(), [](const auto& icon) { return icon->getTag() == 1; });
    if (lit == lives.end()) return;
    const int index = static_cast<int>(lit - lives.begin());
    // The lit icon stays in the scene beneath the new one.
    *lit = makeLifeIcon("life-off.png", 0, index);
    if (index == LIFE_COUNT - 1) {
        // The order matters: the first call orders the labels and marks the game as over, and the
        // last one takes those labels and lines its buttons up with the board.
        gameOverAnimation();
        showScoreBoard();
        setGameOverButtons();
    }
}
