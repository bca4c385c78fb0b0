// Game scene: the two special targets that act at once. A sliced bomb explodes and ends the
// game, the score board following a second later; an extra life flies a fresh life icon back to
// the slot lost most recently.
#include <algorithm>

#include "KravixMainScene.h"
#include "LibVantrel/NodeUtil.h"
#include "LibVantrel/SpriteLoader.h"
#include "engine/action/Actions.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

namespace {

constexpr float SCORE_BOARD_DELAY_AFTER_BOMB = 1.0f;
// The explosion files are drawn for a window 400 points wide.
constexpr float EFFECT_DESIGN_WIDTH = 400.0f;
constexpr float SMOKE_SCALE = 0.7f;
constexpr float LIFE_ICON_HEIGHT = 0.1f;
constexpr float LIFE_FLIGHT = 0.5f;
constexpr float LIFE_PULSE_STEP = 0.15f;

}  // namespace

void KravixMainScene::bombAnimation(const engine::Vec2& position) {
    engine::ParticleSystem* smoke = engine::ParticleSystem::create("smoke.plist");
    engine::ParticleSystem* stars = engine::ParticleSystem::create("star.plist");
    const float k = engine::Director::getInstance()->getWinSize().width / EFFECT_DESIGN_WIDTH;
    const float scale = SMOKE_SCALE * k;
    for (engine::ParticleSystem* effect : {smoke, stars}) {
        if (effect == nullptr) continue;
        effect->setScale(scale);
        addChild(effect, INTERFACE_Z_ORDER);
        effect->setPosition(position);
    }

    gameOverAnimation();
    runAction(engine::Sequence::create(engine::DelayTime::create(SCORE_BOARD_DELAY_AFTER_BOMB),
                                       engine::CallFunc::create([this] {
                                           showScoreBoard();
                                           setGameOverButtons();
                                       })));
}

void KravixMainScene::lifeAnimation(const engine::Vec2& position) {
    if (lives.empty()) return;
    const auto onItsWay = [this](int slot) {
        return std::find(lifeSlotsOnTheirWay.begin(), lifeSlotsOnTheirWay.end(), slot) != lifeSlotsOnTheirWay.end();
    };
    // From the leftmost slot to the rightmost: lives are lost from slot 0 upwards, so the first
    // lost slot met is the one lost most recently. A slot another extra life of this frame is
    // already flying to counts as restored, so that no extra life is wasted.
    int slot = 0;
    for (int i = static_cast<int>(lives.size()) - 1; i >= 0; --i) {
        if (lives[static_cast<std::size_t>(i)]->getTag() == 0 && !onItsWay(i)) {
            slot = i;
            break;
        }
    }
    lifeSlotsOnTheirWay.push_back(slot);

    engine::Sprite* icon = Vantrel::SpriteLoader::loadSprite("life.png");
    if (icon == nullptr) icon = engine::Sprite::create();
    icon->setTag(1);
    icon->setPosition(position);
    addChild(icon, INTERFACE_Z_ORDER);
    const float s = Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenHeight(icon, LIFE_ICON_HEIGHT);
    icon->setScale(s);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 destination{0.9f * visible.width - static_cast<float>(slot) * 0.1f * visible.width,
                                   0.9f * visible.height};

    // The icon replaced is the one in the slot when the new one takes it over: two extra lives
    // that chose the same slot then each remove a different icon, every icon exactly once.
    auto replaced = std::make_shared<engine::RefPtr<engine::Sprite>>();
    auto* takeSlot = engine::CallFunc::create([this, slot, icon, replaced] {
        const auto index = static_cast<std::size_t>(slot);
        if (index >= lives.size()) return;
        *replaced = lives[index];
        lives[index] = icon;
        const auto pending = std::find(lifeSlotsOnTheirWay.begin(), lifeSlotsOnTheirWay.end(), slot);
        if (pending != lifeSlotsOnTheirWay.end()) lifeSlotsOnTheirWay.erase(pending);
    });
    auto* removeOld = engine::CallFunc::create([replaced] {
        if (*replaced) (*replaced)->removeFromParentAndCleanup(true);
        replaced->reset();
    });
    icon->runAction(engine::Sequence::create(
        takeSlot, engine::MoveTo::create(LIFE_FLIGHT, destination), engine::ScaleTo::create(LIFE_PULSE_STEP, 1.5f * s),
        engine::ScaleTo::create(LIFE_PULSE_STEP, 0.8f * s), engine::ScaleTo::create(LIFE_PULSE_STEP, 1.5f * s),
        engine::ScaleTo::create(LIFE_PULSE_STEP, s), removeOld));
}
