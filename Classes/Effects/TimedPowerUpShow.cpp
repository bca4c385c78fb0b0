// The timed power-ups' badge over a flash and their ten-second countdown.
//
// Timeline of a badge: it appears at 1.5 times the background's height, shrinks to 0.8 of it
// in 0.4 s and fades out in 0.2 s; the flash behind it fades out in 0.2 s. The countdown fills
// at once, empties over 10 s and then reports its end.
#include "Effects/TimedPowerUpShow.h"

#include <utility>

#include "LibVantrel/NodeUtil.h"
#include "LibVantrel/SpriteLoader.h"
#include "engine/action/Actions.h"
#include "engine/action/ProgressFromTo.h"
#include "engine/action/ProgressTo.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/ProgressNode.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"

namespace {

constexpr int INTERFACE_Z_ORDER = 25;
constexpr float COUNTDOWN_HEIGHT = 0.2f;
constexpr float BADGE_START_HEIGHT = 1.5f;
constexpr float BADGE_END_HEIGHT = 0.8f;
constexpr float BADGE_SHRINK = 0.4f;
constexpr float BADGE_FADE = 0.2f;
constexpr float FLASH_FADE = 0.2f;

engine::Node* makeFlash(const engine::Size& size) {
    const char* picture = "raio.png";
    engine::NineSliceSprite* flash = engine::SpriteFrameCache::getInstance()->hasFrame(picture)
                                         ? engine::NineSliceSprite::createWithSpriteFrameName(picture)
                                         : engine::NineSliceSprite::create(picture);
    if (flash == nullptr) return nullptr;
    flash->setContentSize(size);
    return flash;
}

}  // namespace

TimedPowerUpShow::TimedPowerUpShow(engine::Node& stage, Callbacks callbacks)
    : stage_(stage), callbacks_(std::move(callbacks)) {}

void TimedPowerUpShow::playBadge(const char* picture, const engine::Node& reference) {
    engine::Sprite* badge = Vantrel::SpriteLoader::loadSprite(picture);
    engine::Node* flash = makeFlash(engine::Director::getInstance()->getVisibleSize());
    if (flash != nullptr) stage_.addChild(flash, INTERFACE_Z_ORDER);
    if (badge != nullptr) stage_.addChild(badge, INTERFACE_Z_ORDER);

    if (badge != nullptr) {
        badge->setScale(
            Vantrel::NodeUtil::scaleWhenFittingPercentOfOtherNodeHeight(badge, &reference, BADGE_START_HEIGHT));
        Vantrel::NodeUtil::placeOnMiddleCenter(badge);
        const float s =
            Vantrel::NodeUtil::scaleWhenFittingPercentOfOtherNodeHeight(badge, &reference, BADGE_END_HEIGHT);
        badge->runAction(
            engine::Sequence::create(engine::ScaleTo::create(BADGE_SHRINK, s), engine::FadeOut::create(BADGE_FADE),
                                     engine::CallFunc::create([badge] { badge->removeFromParentAndCleanup(true); })));
    }
    if (flash != nullptr) {
        Vantrel::NodeUtil::placeOnMiddleCenter(flash);
        flash->runAction(
            engine::Sequence::create(engine::FadeOut::create(FLASH_FADE),
                                     engine::CallFunc::create([flash] { flash->removeFromParentAndCleanup(true); })));
    }
}

void TimedPowerUpShow::startCountdown(const char* picture) {
    // The running countdown goes with its pending end: the new one counts the full time.
    if (engine::ProgressNode* running = countdown_.get()) {
        running->removeFromParentAndCleanup(true);
        countdown_.reset();
    }
    engine::Sprite* face = Vantrel::SpriteLoader::loadSprite(picture);
    if (face == nullptr) face = engine::Sprite::create();
    engine::ProgressNode* countdown = engine::ProgressNode::create(face);
    if (countdown == nullptr) return;
    countdown->setType(engine::ProgressType::Radial);
    countdown->setBarChangeRate({1.0f, 1.0f});
    countdown->setMidpoint({0.5f, 0.5f});
    countdown->setReverseDirection(true);
    countdown_ = countdown;

    countdown->setScale(Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenHeight(countdown, COUNTDOWN_HEIGHT));
    stage_.addChild(countdown, INTERFACE_Z_ORDER);
    Vantrel::NodeUtil::placeOn(countdown, {0.5f, 0.9f});
    // The closure runs on the countdown, a child of the stage that owns this show.
    countdown->runAction(engine::Sequence::create(engine::ProgressTo::create(0.0f, 100.0f),
                                                  engine::ProgressFromTo::create(POWER_UP_TIME, 100.0f, 0.0f),
                                                  engine::CallFunc::create([this] {
                                                      if (callbacks_.countdownEnded) callbacks_.countdownEnded();
                                                  })));
}
