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

}  // namespace

void MessageBox::show(engine::Node& stage, const char* text, const char* styleKey, float delay) {
    engine::Sprite* box = Vantrel::SpriteLoader::loadSprite("msg-box2.png");
    if (box == nullptr) return;
    stage.addChild(box, INTERFACE_Z_ORDER);
    box->setScale(Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenWidth(box, 0.5f));

    if (engine::Label* label =
            Vantrel::Theme::getInstance()->labelWithFontStyleKey(styleKey, text != nullptr ? text : "")) {
        label->setAnchorPoint({0.5f, 0.5f});
        label->setHorizontalAlignment(engine::TextHAlignment::Center);
        label->setPosition(box->getContentSize().width / 2.0f, box->getContentSize().height / 2.0f);
        box->addChild(label);
    }
    box->setCascadeOpacityEnabled(true);

    const float d = 0.1f * box->getBoundingBox().size.height;
    const engine::Size restMargin{0.0f, d};
    Vantrel::NodeUtil::placeOnBottomCenter(box, &restMargin);
    const engine::Vec2 rest = box->getPosition();
    const engine::Size startMargin{0.0f, -12.0f * d};
    Vantrel::NodeUtil::placeOnBottomCenter(box, &startMargin);

    box->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::EaseElasticOut::create(engine::MoveTo::create(0.5f, rest)),
        engine::DelayTime::create(0.5f), engine::FadeOut::create(0.5f),
        engine::CallFunc::create([box] { box->removeFromParentAndCleanup(true); })));
}
