/*
 * Builds a text label on a dark translucent box, hangs it on the running scene and lets a timed
 * action sequence fade and remove it. The box is found again by its tag, so no pointer to it is
 * kept between calls. A listener for failed links feeds the same path with a translated text.
 */
#include "LibVantrel/Notice.h"

#include "LibVantrel/I18n.h"
#include "LibVantrel/Theme.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeOut.h"
#include "engine/action/Sequence.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

namespace Vantrel {
namespace {

constexpr const char* STYLE = "instruction";
constexpr float PADDING = 24.0f;  // points around the text
constexpr float RAISED = 0.12f;   // share of the screen's height below the notice

}  // namespace

void Notice::show(const char* text) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (scene == nullptr || text == nullptr) return;
    // The old notice goes before the new one is built, so two never overlap; if the label or box
    // then fails, none is shown.
    if (engine::Node* shown = scene->getChildByTag(TAG)) shown->removeFromParentAndCleanup(true);

    engine::Label* label = Theme::getInstance()->labelWithFontStyleKey(STYLE, text);
    if (label == nullptr) return;
    const engine::Size textSize = label->getContentSize();
    // The padding counts on both sides: a text of 200 x 30 gives a box of 248 x 78.
    engine::ColorLayer* box = engine::ColorLayer::create(engine::Color4B{0, 0, 0, 170}, textSize.width + 2.0f * PADDING,
                                                         textSize.height + 2.0f * PADDING);
    if (box == nullptr) return;
    box->setTag(TAG);
    // Makes the fade of the box take the label along.
    box->setCascadeOpacityEnabled(true);
    // Lets the anchor set next count, so that the position below is the middle of the box's bottom
    // edge.
    box->setIgnoreAnchorPointForPosition(false);
    box->setAnchorPoint({0.5f, 0.0f});
    const engine::Size screen = director->getVisibleSize();
    // A notice wider than the screen (a long text, a narrow view) is shown smaller.
    const float widest = 0.9f * screen.width;
    // On a screen 400 wide the limit is 360, so a box 480 wide gets the scale 0.75, and its text
    // shrinks with it.
    if (box->getContentSize().width > widest) box->setScale(widest / box->getContentSize().width);
    box->setPosition({0.5f * screen.width, RAISED * screen.height});
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition({0.5f * box->getContentSize().width, 0.5f * box->getContentSize().height});
    box->addChild(label);
    scene->addChild(box, Z_ORDER);
    engine::log("Notice: %s", text);

    // The box removes itself after 2.5 + 0.5 = 3 seconds.
    box->runAction(
        engine::Sequence::create(engine::DelayTime::create(SHOWN_FOR), engine::FadeOut::create(FADE_DURATION),
                                 engine::CallFunc::create([box] { box->removeFromParentAndCleanup(true); })));
}

// Each call adds another listener, so one call at start-up is enough. The text is looked up when
// the event arrives and so follows the language in use then.
void Notice::showFailedLinks() {
    engine::EventListenerCustom* listener =
        engine::EventListenerCustom::create(engine::Application::LINK_FAILED_EVENT, [](engine::EventCustom*) {
            const char* text = I18n::getInstance()->t("link-failed");
            show(text != nullptr ? text : "The page could not be opened.");
        });
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);
}

}  // namespace Vantrel
