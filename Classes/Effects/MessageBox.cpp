// The game's short message box: rises 0.5 s with an elastic ease after its delay, stays 0.5 s,
// fades out in 0.5 s and removes itself.
#include "Effects/MessageBox.h"

#include "LibVantrel/NodeUtil.h"
#include "LibVantrel/SpriteLoader.h"
#include "LibVantrel/Theme.h"
#include "engine/action/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace {

constexpr int INTERFACE_Z_ORDER = 25;
constexpr const char* BOX_PICTURE = "msg-box2.png";

// Used both to work out the density a label is rendered at and to size the box on screen. If the
// two differed, a label prepared ahead would be rendered a second time when first drawn.
float boxScale(const engine::Sprite* box) { return Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenWidth(box, 0.5f); }

}  // namespace

// A null argument becomes an empty string, because a std::string must not be built from null.
// Labels are matched by look, so code that orders one and later takes it should get the look from
// here both times.
PreparedLabels::Look MessageBox::labelLook(const char* text, const char* styleKey) {
    return {styleKey != nullptr ? styleKey : "", text != nullptr ? text : "", engine::TextHAlignment::Center,
            engine::TextVAlignment::Top};
}

float MessageBox::labelPixelsPerPoint(const engine::Node& stage) {
    // Loaded only to be measured: this sprite gets no parent. Without the picture the density is
    // that of an unscaled box.
    const engine::Sprite* box = Vantrel::SpriteLoader::loadSprite(BOX_PICTURE);
    return PreparedLabels::pixelsPerPointUnder(stage, box != nullptr ? boxScale(box) : 1.0f);
}

void MessageBox::show(engine::Node& stage, const char* text, const char* styleKey, float delay) {
    engine::Sprite* box = Vantrel::SpriteLoader::loadSprite(BOX_PICTURE);
    if (box == nullptr) return;
    const PreparedLabels::Look look = labelLook(text, styleKey);
    present(stage, box, Vantrel::Theme::getInstance()->labelWithFontStyleKey(look.style, look.text), delay);
}

void MessageBox::show(engine::Node& stage, engine::Label* label, float delay) {
    engine::Sprite* box = Vantrel::SpriteLoader::loadSprite(BOX_PICTURE);
    if (box == nullptr) return;
    present(stage, box, label, delay);
}

void MessageBox::present(engine::Node& stage, engine::Sprite* box, engine::Label* label, float delay) {
    stage.addChild(box, INTERFACE_Z_ORDER);
    // The scale has to be set before the bounding box is read below, since the margins are shares
    // of the box's height as shown.
    box->setScale(boxScale(box));

    if (label != nullptr) {
        label->setAnchorPoint({0.5f, 0.5f});
        label->setHorizontalAlignment(engine::TextHAlignment::Center);
        label->setPosition(box->getContentSize().width / 2.0f, box->getContentSize().height / 2.0f);
        box->addChild(label);
    }
    // Without this the fade-out would act on the box alone and leave its text opaque until the
    // removal.
    box->setCascadeOpacityEnabled(true);

    // A box shown 100 high gives d = 10: it rests with a margin of 10 and starts with one of -120,
    // which puts it below the screen.
    const float d = 0.1f * box->getBoundingBox().size.height;
    const engine::Size restMargin{0.0f, d};
    Vantrel::NodeUtil::placeOnBottomCenter(box, &restMargin);
    // The box is placed at rest first just to read the position MoveTo needs as its target, then
    // moved to its start.
    const engine::Vec2 rest = box->getPosition();
    const engine::Size startMargin{0.0f, -12.0f * d};
    Vantrel::NodeUtil::placeOnBottomCenter(box, &startMargin);

    // With a delay of 0.25 s the box is at rest by 0.75 s, starts to fade at 1.25 s and is removed
    // at 1.75 s.
    box->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::EaseElasticOut::create(engine::MoveTo::create(0.5f, rest)),
        engine::DelayTime::create(0.5f), engine::FadeOut::create(0.5f),
        engine::CallFunc::create([box] { box->removeFromParentAndCleanup(true); })));
}
