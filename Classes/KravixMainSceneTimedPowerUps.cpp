// Game scene: the ten-second power-ups. The cleaver doubles the points and widens the blade,
// immunity makes bombs harmless with the widest blade. Both share the badge over a flash, the
// countdown at the top of the screen and the blade switches; the countdown's end clears every
// timed flag at once, so effects taken one after the other end together.
#include "KravixMainScene.h"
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

constexpr float POWER_UP_TIME = 10.0f;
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

void KravixMainScene::cleaverWasTouched() {
    cleaverActive = true;
    switchToGoldenBlade();
    powerUpAnimation("2x.png");
    setupPowerUpCountdown("clock.png");
}

void KravixMainScene::immunityWasTouched() {
    immunityActive = true;
    immunityByPowerUp = true;
    switchToGoldenBlade();
    powerUpAnimation("shild.png");
    powerUpAnimation("2x.png");
    setupPowerUpCountdown("clock2.png");
}

void KravixMainScene::rebuildBladeIfAllowed() {
    // While the blender runs there is no blade, and after the end of the game there is none
    // either; a blade built now would slice at the last finger position. Nor is there one
    // while no finger is down (the lifted blade has already been let go): the next touch
    // builds the blade of the running power-ups.
    if (blenderActive || gameOver || bladeBody == nullptr) return;
    setupMotionStreak();
}

void KravixMainScene::switchToGoldenBlade() { rebuildBladeIfAllowed(); }

void KravixMainScene::switchToRegularBlade() {
    cleaverActive = false;
    immunityActive = false;
    immunityByPowerUp = false;
    bonusLevelActive = false;
    rebuildBladeIfAllowed();
}

void KravixMainScene::powerUpAnimation(const char* picture) {
    engine::Sprite* badge = Vantrel::SpriteLoader::loadSprite(picture);
    engine::Node* flash = makeFlash(engine::Director::getInstance()->getVisibleSize());
    if (flash != nullptr) addChild(flash, INTERFACE_Z_ORDER);
    if (badge != nullptr) addChild(badge, INTERFACE_Z_ORDER);

    if (badge != nullptr) {
        const engine::Node* reference = background != nullptr ? static_cast<engine::Node*>(background) : this;
        badge->setScale(
            Vantrel::NodeUtil::scaleWhenFittingPercentOfOtherNodeHeight(badge, reference, BADGE_START_HEIGHT));
        Vantrel::NodeUtil::placeOnMiddleCenter(badge);
        const float s = Vantrel::NodeUtil::scaleWhenFittingPercentOfOtherNodeHeight(badge, reference, BADGE_END_HEIGHT);
        badge->runAction(engine::Sequence::create(
            engine::ScaleTo::create(BADGE_SHRINK, s), engine::FadeOut::create(BADGE_FADE),
            engine::CallFunc::create([badge] { badge->removeFromParentAndCleanup(true); })));
    }
    if (flash != nullptr) {
        Vantrel::NodeUtil::placeOnMiddleCenter(flash);
        flash->runAction(engine::Sequence::create(
            engine::FadeOut::create(FLASH_FADE),
            engine::CallFunc::create([flash] { flash->removeFromParentAndCleanup(true); })));
    }
}

void KravixMainScene::setupPowerUpCountdown(const char* picture) {
    // The running countdown goes with its pending end: the new one counts the full time.
    if (powerUpCountdown != nullptr) {
        powerUpCountdown->removeFromParentAndCleanup(true);
        powerUpCountdown = nullptr;
    }
    engine::Sprite* face = Vantrel::SpriteLoader::loadSprite(picture);
    if (face == nullptr) face = engine::Sprite::create();
    engine::ProgressNode* countdown = engine::ProgressNode::create(face);
    if (countdown == nullptr) return;
    countdown->setType(engine::ProgressType::Radial);
    countdown->setBarChangeRate({1.0f, 1.0f});
    countdown->setMidpoint({0.5f, 0.5f});
    countdown->setReverseDirection(true);
    powerUpCountdown = countdown;

    countdown->setScale(Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenHeight(countdown, COUNTDOWN_HEIGHT));
    addChild(countdown, INTERFACE_Z_ORDER);
    Vantrel::NodeUtil::placeOn(countdown, {0.5f, 0.9f});
    countdown->runAction(engine::Sequence::create(engine::ProgressTo::create(0.0f, 100.0f),
                                                  engine::ProgressFromTo::create(POWER_UP_TIME, 100.0f, 0.0f),
                                                  engine::CallFunc::create([this] { switchToRegularBlade(); })));
}
