/*
 * Builds a star-rating dialog, turns a tap into a stored rating, and then closes itself. `create`
 * loads the frame, then has the menu and stars made, which lights the stored count, and adds the
 * title last. Each star's callback ends in `starWasClicked`, which relights the row, stores the
 * count and picks between the rating page and the thank-you box. Both branches finish in
 * `fadeAndClose`. The star pointers may be null when a picture is missing, so the code that walks
 * them checks each one.
 */
#include "LibVantrel/RateMeDialog.h"

#include "LibVantrel/GoogleAnalyticsController.h"
#include "LibVantrel/I18n.h"
#include "LibVantrel/NodeUtil.h"
#include "LibVantrel/SpriteLoader.h"
#include "LibVantrel/Theme.h"
#include "LibVantrel/URLOpener.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace Vantrel {
namespace {

constexpr const char* ANALYTICS_LABEL = "Rate Me Dialog";
constexpr float CLOSE_DELAY = 2.0f;
constexpr float CLOSE_FADE = 0.5f;
constexpr float BOX_ELASTIC_PERIOD = 0.3f;
// The lowest count that opens the rating page: 4 and 5 do, 1 to 3 get the thank-you box.
constexpr int GOOD_RATING = 4;
constexpr float QUESTION_WIDTH_SHARE = 0.85f;

void sendEvent(const char* action) {
    GoogleAnalyticsController::sendEvent(action, "UI", ANALYTICS_LABEL, "dispatch", nullptr);
}

}  // namespace

RateMeDialog* RateMeDialog::create(const std::string& fileName) {
    auto* dialog = new RateMeDialog();
    if (!dialog->initWithImageName(fileName)) {
        // Deleted by hand because `autorelease` has not been called yet; after that call the pool
        // would own the dialog.
        delete dialog;
        return nullptr;
    }
    dialog->initMenu();
    dialog->initLabel();
    dialog->autorelease();
    return dialog;
}

RateMeDialog::~RateMeDialog() = default;

void RateMeDialog::initMenu() {
    Dialog::initMenu();
    // Must follow the base call: the stars are added to `menu`, and are left out of it while it is
    // null.
    setupStars();
}

void RateMeDialog::initLabel() {
    if (engine::Label* title = Theme::getInstance()->labelWithFontStyleKey("dialog2", I18n::textOrKey("rate-me"))) {
        title->setHorizontalAlignment(engine::TextHAlignment::Center);
        addChild(title);
        // Some languages (Arabic) write the question wider than the frame: shrink it to fit.
        const float fit = NodeUtil::scaleWhenFittingPercentOfOtherNodeWidth(title, this, QUESTION_WIDTH_SHARE);
        // Only shrinks: a ratio of 1 or more means the text already fits and keeps its size.
        if (fit < 1.0f) title->setScale(fit);
        NodeUtil::placeOn(title, {0.45f, 0.77f});
    }
    sendEvent("entered Rate Me Dialog");
}

engine::MenuItem* RateMeDialog::createStar(std::function<void(engine::Ref*)> callback) {
    engine::Sprite* on = SpriteLoader::loadSprite("star-on.png");
    engine::Sprite* off = SpriteLoader::loadSprite("star-off.png");
    // Only the unlit picture is checked here; without it the star is null and the callers skip it.
    if (off == nullptr) return nullptr;
    // The unlit picture is the normal look and the lit one the selected look, so `selected()`
    // lights a star and `unselected()` puts it out.
    return engine::MenuItemSprite::create(off, on, std::move(callback));
}

void RateMeDialog::setupStars() {
    star1 = createStar([this](engine::Ref* sender) { star1WasClicked(sender); });
    star2 = createStar([this](engine::Ref* sender) { star2WasClicked(sender); });
    star3 = createStar([this](engine::Ref* sender) { star3WasClicked(sender); });
    star4 = createStar([this](engine::Ref* sender) { star4WasClicked(sender); });
    star5 = createStar([this](engine::Ref* sender) { star5WasClicked(sender); });
    for (engine::MenuItem* star : getStars()) {
        if (star != nullptr && menu != nullptr) menu->addChild(star);
    }
    // The first star's size sets the spacing of the whole row, so without it no star is placed.
    // For a star of 100 x 80 the outer offset is (25, -124) and the inner one (142.5, -124). Stars
    // 1 and 5 share the outer offset and 2 and 4 the inner one, which keeps both sides in step.
    if (star1 != nullptr) {
        const engine::Size size = star1->getBoundingBox().size;
        const float w = size.width;
        const float h = size.height;
        const engine::Size outer{0.25f * w, -1.55f * h};
        const engine::Size inner{1.425f * w, -1.55f * h};
        const engine::Size centre{0.0f, -1.55f * h};
        if (star1 != nullptr) NodeUtil::placeOnMiddleLeft(star1, &outer);
        if (star2 != nullptr) NodeUtil::placeOnMiddleLeft(star2, &inner);
        if (star3 != nullptr) NodeUtil::placeOnMiddleCenter(star3, &centre);
        if (star4 != nullptr) NodeUtil::placeOnMiddleRight(star4, &inner);
        if (star5 != nullptr) NodeUtil::placeOnMiddleRight(star5, &outer);
    }
    // Comes last because it needs the star pointers. With nothing stored the count is 0 and no
    // star lights. This runs the same method as a tap, with its click sound and settings write.
    makeThemShine(engine::SettingsStore::getInstance()->getIntegerForKey("howManyStars", 0));
}

// Only ever lights stars, so a caller going from a higher count to a lower one must call
// `unselectAllStars` first. A count of 3 lights indexes 0, 1 and 2; a count of 5 lights all five.
void RateMeDialog::makeThemShine(int count) {
    clickSound();
    const auto stars = getStars();
    for (int i = 0; i < STAR_COUNT; ++i) {
        // The fifth star needs exactly five; the others light for any count above their place.
        const bool lit = i == STAR_COUNT - 1 ? count == STAR_COUNT : count > i;
        if (lit && stars[static_cast<std::size_t>(i)] != nullptr) stars[static_cast<std::size_t>(i)]->selected();
    }
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    settings->setBoolForKey("didYouRateMe", true);
    settings->setIntegerForKey("howManyStars", count);
    // Saved beside the frame, as the best score is: the dialog's opening frame waited up to
    // 40 ms for the two disk syncs on a busy disk. The file is still replaced whole, in order.
    settings->flushInBackground();
}

void RateMeDialog::unselectAllStars() {
    for (engine::MenuItem* star : getStars()) {
        if (star != nullptr) star->unselected();
    }
}

void RateMeDialog::star1WasClicked(engine::Ref* /*sender*/) { starWasClicked(1); }
void RateMeDialog::star2WasClicked(engine::Ref* /*sender*/) { starWasClicked(2); }
void RateMeDialog::star3WasClicked(engine::Ref* /*sender*/) { starWasClicked(3); }
void RateMeDialog::star4WasClicked(engine::Ref* /*sender*/) { starWasClicked(4); }
void RateMeDialog::star5WasClicked(engine::Ref* /*sender*/) { starWasClicked(5); }

// The shared end of the five click handlers; `count` is the star's place from the left, starting
// at 1.
void RateMeDialog::starWasClicked(int count) {
    engine::log("star %d was clicked", count);
    const std::string action = "rated " + std::to_string(count);
    sendEvent(action.c_str());
    // Must come before the relighting: going from 5 to 2, stars 3 to 5 would otherwise stay lit.
    unselectAllStars();
    makeThemShine(count);
    if (count < GOOD_RATING) {
        engine::log("that was a BAD RATE");
        // Schedules the close itself, hence the return: falling through would start a second fade.
        showThankYouMsg();
        return;
    }
    engine::log("that was a GOOD RATE");
    // With no address under this key nothing is opened, but the dialog still fades and closes.
    if (const char* url = URLOpener::getUrlFromUrlsDictionaryWithKey("rate-me")) URLOpener::openUrl(url);
    fadeAndClose();
}

void RateMeDialog::fadeAndClose() {
    // Lets the fade reach the children; without it only the frame's own picture would fade.
    setCascadeOpacityEnabled(true);
    runAction(engine::Sequence::create(engine::DelayTime::create(CLOSE_DELAY), engine::FadeOut::create(CLOSE_FADE),
                                       engine::CallFunc::create([this] { close(nullptr); })));
}

void RateMeDialog::showThankYouMsg() {
    // If the picture cannot be loaded the message is skipped and the dialog still closes.
    engine::Sprite* box = SpriteLoader::loadSprite("msg-box2.png");
    if (box != nullptr) {
        thankYouBox = box;
        addChild(box);
        box->setScale(1.5f);
        if (engine::Label* label =
                Theme::getInstance()->labelWithFontStyleKey("instruction", I18n::textOrKey("thankYouForRating"))) {
            label->setAnchorPoint({0.5f, 0.5f});
            label->setHorizontalAlignment(engine::TextHAlignment::Center);
            // In the box's own unscaled coordinates, so half the content size is the middle
            // whatever the box's scale.
            label->setPosition(box->getContentSize().width / 2.0f, box->getContentSize().height / 2.0f);
            box->addChild(label);
        }
        box->setCascadeOpacityEnabled(true);
        NodeUtil::placeOnMiddleCenter(box);
        // The box is centred first just to learn its resting point `p`, then moved to the bottom,
        // where the slide to `p` starts.
        const engine::Vec2 p = box->getPosition();
        NodeUtil::placeOnBottomCenter(box);
        box->setOpacity(0);
        // The box fades in and slides up for 0.5 s, then rests for 1.5 s, so it starts to leave at
        // 2.0 s, the moment the dialog's own fade begins. It leaves downwards: with `p.y` at 400
        // the target is y = -600.
        box->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeIn::create(0.5f),
                                  engine::EaseElasticOut::create(engine::MoveTo::create(0.5f, p), BOX_ELASTIC_PERIOD)),
            engine::DelayTime::create(1.5f),
            engine::Spawn::create(
                engine::FadeOut::create(0.5f),
                engine::EaseElasticOut::create(engine::MoveTo::create(1.0f, {p.x, -1.5f * p.y}), BOX_ELASTIC_PERIOD)),
            engine::CallFunc::create([this, box] {
                box->removeAllChildrenWithCleanup(true);
                box->removeFromParentAndCleanup(true);
                // Another low rating may have put a newer box here meanwhile; that pointer must
                // stay.
                if (thankYouBox == box) thankYouBox = nullptr;
            })));
    }
    fadeAndClose();
}

}  // namespace Vantrel
