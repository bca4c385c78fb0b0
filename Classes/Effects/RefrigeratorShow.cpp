// The refrigerator's ice: panes, tints and snow over the game, and when each piece melts.
//
// Timeline, from `start` (fade f = 0.4 s, step s = 0.3 s; every piece holds 10 s after its
// fades, then melts):
//   ice1 and its tint flash from 0 to 1.1 s, ice2 and its tint from 0.3 to 1.4 s;
//   ice3 and the third tint fade in from 0.6 s and frost the screen until they melt at 11.3 s;
//   the snow is full from 0.4 s and melts first, at 10.7 s: that ends the slow motion.
#include "Effects/RefrigeratorShow.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "LibVantrel/NodeUtil.h"
#include "engine/action/Actions.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"

namespace {

constexpr int ICE_Z_ORDER = 12;
constexpr int SNOW_Z_ORDER = 10;
constexpr float FADE_TIME = 0.4f;
constexpr float FADE_STEP = 0.3f;
constexpr float HOLD_BEFORE_REMOVAL = 10.0f;
constexpr float SNOW_OVERSIZE = 5.0f;
constexpr int PANE_OPACITY = 255;
constexpr int TINT_OPACITY = 128;
// A renewed refrigerator starts frosted: panes at once opaque, tints part of the way.
constexpr std::uint8_t RENEWED_TINT_OPACITY = 64;
constexpr const char* PANES[] = {"ice1.png", "ice2.png", "ice3.png"};
constexpr engine::Color3B TINTS[] = {{224, 238, 238}, {209, 238, 238}, {173, 234, 234}};

engine::Node* makePane(const char* picture, const engine::Size& size) {
    engine::NineSliceSprite* pane = engine::SpriteFrameCache::getInstance()->hasFrame(picture)
                                        ? engine::NineSliceSprite::createWithSpriteFrameName(picture)
                                        : engine::NineSliceSprite::create(picture);
    if (pane == nullptr) {
        // The engine has said which picture is missing; an empty node keeps the timing.
        engine::Node* empty = engine::Node::create();
        empty->setContentSize(size);
        return empty;
    }
    pane->setContentSize(size);
    return pane;
}

std::uint8_t opacityOf(int opacity) { return static_cast<std::uint8_t>(std::clamp(opacity, 0, 255)); }

}  // namespace

RefrigeratorShow::RefrigeratorShow(engine::Node& stage, Callbacks callbacks)
    : stage_(stage), callbacks_(std::move(callbacks)) {}

void RefrigeratorShow::start(bool renewed) {
    // The old overlay goes with every pending end of its pieces. This is done for an overlay
    // whose slow motion has already ended too: its last pieces would otherwise end the new
    // refrigerator's slow motion early.
    if (engine::Node* old = iceLayer_.get()) {
        old->removeAllChildrenWithCleanup(true);
        old->removeFromParentAndCleanup(true);
        iceLayer_.reset();
    }

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Node* iceLayer = engine::Node::create();
    iceLayer->setContentSize(stage_.getContentSize());
    stage_.addChild(iceLayer, ICE_Z_ORDER);
    Vantrel::NodeUtil::placeOnMiddleCenter(iceLayer);
    iceLayer_ = iceLayer;

    engine::Node* panes[std::size(PANES)] = {};
    for (std::size_t i = 0; i < std::size(PANES); ++i) {
        panes[i] = makePane(PANES[i], visible);
        iceLayer->addChild(panes[i], ICE_Z_ORDER);
        Vantrel::NodeUtil::placeOnMiddleCenter(panes[i]);
        panes[i]->setOpacity(renewed ? opacityOf(PANE_OPACITY) : std::uint8_t{0});
    }

    engine::Node* tints[std::size(TINTS)] = {};
    for (std::size_t i = 0; i < std::size(TINTS); ++i) {
        tints[i] = engine::ColorLayer::create({TINTS[i].r, TINTS[i].g, TINTS[i].b, 0});
        Vantrel::NodeUtil::fitToScreen(tints[i]);
        iceLayer->addChild(tints[i], ICE_Z_ORDER);
        tints[i]->setPosition(0.0f, 0.0f);
        tints[i]->setOpacity(renewed ? RENEWED_TINT_OPACITY : std::uint8_t{0});
    }

    engine::Node* snow = engine::ParticleSystem::create("snow.plist");
    if (snow == nullptr) snow = engine::Node::create();
    iceLayer->addChild(snow, SNOW_Z_ORDER);
    snow->setScale(snow->getScaleX() * SNOW_OVERSIZE, snow->getScaleY() * SNOW_OVERSIZE);
    Vantrel::NodeUtil::placeOnMiddleCenter(snow);

    const float f = FADE_TIME;
    const float s = FADE_STEP;
    mainIceAction(snow, iceFadeIn(f, 0.0f, s, PANE_OPACITY));
    mainIceAction(panes[0], iceFadeInThenFadeOut(f, 0.0f, s, PANE_OPACITY));
    mainIceAction(tints[0], iceFadeInThenFadeOut(f, 0.0f, s, TINT_OPACITY));
    mainIceAction(panes[1], iceFadeInThenFadeOut(f, s, s, PANE_OPACITY));
    mainIceAction(tints[1], iceFadeInThenFadeOut(f, s, s, TINT_OPACITY));
    mainIceAction(panes[2], iceFadeIn(f, s + s, s, PANE_OPACITY));
    mainIceAction(tints[2], iceFadeIn(f, s + s, s, TINT_OPACITY));
}

void RefrigeratorShow::mainIceAction(engine::Node* node, engine::FiniteTimeAction* action) {
    if (node == nullptr || action == nullptr) return;
    // The closure runs on a piece of the overlay, a descendant of the stage that owns this show.
    node->runAction(engine::Sequence::create(action, engine::DelayTime::create(HOLD_BEFORE_REMOVAL),
                                             engine::CallFunc::create([this, node] {
                                                 node->removeFromParentAndCleanup(true);
                                                 if (callbacks_.iceMelted) callbacks_.iceMelted();
                                             })));
}

engine::FiniteTimeAction* RefrigeratorShow::iceFadeIn(float fadeTime, float delayBefore, float holdAfter, int opacity) {
    return engine::Sequence::create(engine::DelayTime::create(delayBefore),
                                    engine::FadeTo::create(fadeTime, opacityOf(opacity)),
                                    engine::DelayTime::create(holdAfter));
}

engine::FiniteTimeAction* RefrigeratorShow::iceFadeOut(float fadeTime, float delayAfter) {
    return engine::Sequence::create(engine::FadeTo::create(fadeTime, 0), engine::DelayTime::create(delayAfter));
}

engine::FiniteTimeAction* RefrigeratorShow::iceFadeInThenFadeOut(float fadeTime, float delayBefore, float holdAfter,
                                                                 int opacity) {
    return engine::Sequence::create(iceFadeIn(fadeTime, delayBefore, holdAfter, opacity), iceFadeOut(fadeTime, 0.0f));
}
