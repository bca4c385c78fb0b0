// Game scene: what the special targets do. The bomb ends the game and the extra life gives a
// life back; the power-ups and the bonus stage are only announced for now.
#include "KravixMainScene.h"
#include "LibVantrel/NodeUtil.h"
#include "LibVantrel/SpriteLoader.h"
#include "action/Actions.h"
#include "core/Director.h"
#include "core/Log.h"
#include "render/Sprite.h"

namespace {

constexpr float SCORE_BOARD_DELAY_AFTER_BOMB = 1.0f;

}  // namespace

void KravixMainScene::bombAnimation(const engine::Vec2& /*position*/) {
    gameOverAnimation();
    runAction(engine::Sequence::create(engine::DelayTime::create(SCORE_BOARD_DELAY_AFTER_BOMB),
                                       engine::CallFunc::create([this] {
                                           showScoreBoard();
                                           setGameOverButtons();
                                       })));
}

void KravixMainScene::lifeAnimation(const engine::Vec2& /*position*/) {
    // The most recently lost life comes back (slot 0 when none is lost).
    int slot = 0;
    for (int i = static_cast<int>(lives.size()) - 1; i >= 0; --i) {
        if (lives[static_cast<std::size_t>(i)]->getTag() == 0) {
            slot = i;
            break;
        }
    }
    if (lives.empty()) return;
    engine::Sprite* old = lives[static_cast<std::size_t>(slot)].get();
    const engine::RefPtr<engine::Sprite> keep(old);
    lives[static_cast<std::size_t>(slot)] = makeLifeIcon("life.png", 1, slot);
    old->removeFromParentAndCleanup(true);
}

void KravixMainScene::blenderWasTouched() { engine::log("Blender was touched"); }

void KravixMainScene::refrigeratorWasTouched() { engine::log("Refrigerator was touched"); }

void KravixMainScene::cleaverWasTouched() { engine::log("Cleaver was touched"); }

void KravixMainScene::immunityWasTouched() { engine::log("Immunity was touched"); }

void KravixMainScene::setupBonusLevel() { engine::log("Bonus stage was drawn"); }
