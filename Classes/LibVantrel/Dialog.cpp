/*
 * Builds a picture into a modal pop-up and carries it from loading to removal. The factories load
 * the frame and then make the menu; show puts a dimming overlay in the host, places the dialog
 * inside it and starts the entrance. Closing by button or by back key ends in close, which runs
 * one action sequence: announce, shrink, fade, detach. The touch and key listeners are retained
 * members that later shows use again, and the destructor unregisters and releases them.
 */
#include "LibVantrel/Dialog.h"

#include "LibVantrel/NodeUtil.h"
#include "LibVantrel/Sound.h"
#include "LibVantrel/SpriteLoader.h"
#include "LibVantrel/ToolkitConstants.h"
#include "engine/action/CallFunc.h"
#include "engine/action/EaseElasticOut.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/action/VerticalSpin.h"
#include "engine/core/Log.h"
#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/KeyCode.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/render/GradientLayer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace Vantrel {
namespace {

// Alpha runs from 190 of 255, about 75 percent, to 90 of 255, about 35 percent, so the scene stays
// visible through the overlay.
const engine::Color4B OVERLAY_START_COLOR{0, 0, 0, 190};
const engine::Color4B OVERLAY_END_COLOR{128, 128, 128, 90};
constexpr const char* CLICK_SOUND = "clickEffect";

engine::EventDispatcher& dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

Dialog* Dialog::create(const std::string& fileName) {
    auto* dialog = new Dialog();
    // The dialog joins the autorelease pool only after loading has succeeded, so this path can
    // delete it directly without the pool releasing it again.
    if (!dialog->initWithFile(fileName)) {
        delete dialog;
        return nullptr;
    }
    // The menu takes its size from the dialog's bounding box, so the picture has to be loaded
    // first.
    dialog->initMenu();
    dialog->autorelease();
    return dialog;
}

Dialog* Dialog::createWithSpriteFrameName(const std::string& frameName) {
    auto* dialog = new Dialog();
    if (!dialog->initWithSpriteFrameName(frameName)) {
        delete dialog;
        return nullptr;
    }
    dialog->initMenu();
    dialog->autorelease();
    return dialog;
}

// Each listener was retained when it was made and is released here once. Unregistering comes
// first, because a key listener left in the dispatcher would call a destroyed dialog through its
// captured this. The isRegistered checks matter since raiseClosed may already have removed the
// touch listener.
Dialog::~Dialog() {
    for (engine::EventListenerCustom* listener : closedListeners_) {
        if (listener->isRegistered()) dispatcher().removeEventListener(listener);
        listener->release();
    }
    if (overlayTouchListener != nullptr) {
        if (overlayTouchListener->isRegistered()) dispatcher().removeEventListener(overlayTouchListener);
        overlayTouchListener->release();
    }
    if (backKeyListener_ != nullptr) {
        if (backKeyListener_->isRegistered()) dispatcher().removeEventListener(backKeyListener_);
        backKeyListener_->release();
    }
}

bool Dialog::initWithFile(const std::string& fileName) {
    engine::Texture* texture = engine::TextureCache::getInstance()->addImage(fileName);
    if (texture == nullptr) return false;
    const engine::Size size = texture->getContentSize();
    // The frame spans the whole texture: one of 300 by 200 gives a rectangle at (0, 0), 300 wide
    // and 200 high.
    engine::SpriteFrame* frame =
        engine::SpriteFrame::create(texture, engine::Rect{0.0f, 0.0f, size.width, size.height});
    return frame != nullptr && initWithSpriteFrame(frame);
}

bool Dialog::initWithSpriteFrameName(const std::string& frameName) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        engine::logMessage(engine::LogLevel::Error, "Dialog: no sprite frame \"%s\"; load its sprite sheet first",
                           frameName.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

bool Dialog::initWithImageName(const std::string& name) {
    // Asking the cache first keeps a name that is only a picture file from logging the
    // missing-frame error.
    if (engine::SpriteFrameCache::getInstance()->hasFrame(name)) return initWithSpriteFrameName(name);
    return initWithFile(name);
}

void Dialog::initMenu() {
    menu = engine::Menu::create();
    menu->setIgnoreAnchorPointForPosition(false);
    menu->setContentSize(getBoundingBox().size);
    addChild(menu);
    NodeUtil::placeOnBottomLeft(menu);
}

void Dialog::addCloseButton(const std::string& imageName, const engine::Vec2& position) {
    engine::Sprite* picture = SpriteLoader::loadSprite(imageName);
    // Without a picture, or before initMenu has run, the dialog simply gets no close button.
    if (picture == nullptr || menu == nullptr) return;
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(picture, picture, [this](engine::Ref* sender) { close(sender); });
    if (item == nullptr) return;
    menu->addChild(item);
    NodeUtil::placeOn(item, position);
    item->runAction(engine::VerticalSpin::create(CLOSE_BUTTON_SPIN_DURATION, 0.0f, -360.0f));
}

void Dialog::show(engine::Node* parent) {
    // A second overlay would overwrite the pointer to the first, and takeOverlayAway could then no
    // longer remove that one.
    if (getParent() != nullptr) return;
    engine::Node* host = parent != nullptr ? parent : engine::Director::getInstance()->getRunningScene();
    if (host == nullptr) {
        engine::logMessage(engine::LogLevel::Error, "Dialog: nothing to show it in; run a scene first");
        return;
    }

    overlay = engine::GradientLayer::create(OVERLAY_START_COLOR, OVERLAY_END_COLOR);
    overlay->setContentSize(engine::Director::getInstance()->getWinSize());
    overlay->setIgnoreAnchorPointForPosition(false);
    overlay->setAnchorPoint({0.0f, 0.0f});
    overlay->setPosition({0.0f, 0.0f});

    // The listener survives between shows; only its registration is renewed when missing, tied to
    // the overlay just made.
    if (overlayTouchListener == nullptr) {
        overlayTouchListener = engine::EventListenerTouchOneByOne::create();
        overlayTouchListener->retain();
        overlayTouchListener->setSwallowTouches(true);
        overlayTouchListener->onTouchBegan = [](engine::Touch*, engine::Event*) {
            engine::log("Overlay was clicked (prevented nodes below it from responding to clicks).");
            // Returning true claims the touch, and with swallowing on, a claimed touch goes no
            // further.
            return true;
        };
        overlayTouchListener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
        overlayTouchListener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    }
    if (!overlayTouchListener->isRegistered()) {
        dispatcher().addEventListenerWithSceneGraphPriority(overlayTouchListener, overlay);
    }

    host->addChild(overlay, OVERLAY_Z_ORDER);
    overlay->addChild(this);
    listenForBackKey();
    NodeUtil::placeOnMiddleCenter(this);

    // The scale set before show is the target of the entrance, so it must be read before setScale
    // overwrites it. A dialog scaled to 0.8 drops to 0 and springs back to 0.8 in half a second,
    // fading in meanwhile.
    const float scaleX = getScaleX();
    const float scaleY = getScaleY();
    setOpacity(0);
    setScale(0.0f);
    runAction(engine::Spawn::create(
        engine::EaseElasticOut::create(engine::ScaleTo::create(ENTRANCE_DURATION, scaleX, scaleY), ELASTIC_PERIOD),
        engine::FadeIn::create(ENTRANCE_DURATION)));
}

void Dialog::listenForBackKey() {
    if (backKeyListener_ == nullptr) {
        backKeyListener_ = engine::EventListenerKeyboard::create();
        backKeyListener_->retain();
        backKeyListener_->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
            // Other keys return before propagation is stopped, so they still travel on to other
            // listeners.
            if (key != engine::KeyCode::Back && key != engine::KeyCode::Escape) return;
            // The listener sits on the dialog, so the topmost dialog hears the key first.
            event->stopPropagation();
            // The event is already stopped here, so a repeated press during the exit neither
            // closes this dialog again nor reaches one below.
            if (closedByBackKey_) return;
            backKeyWasPressed();
        };
    }
    if (!backKeyListener_->isRegistered()) dispatcher().addEventListenerWithSceneGraphPriority(backKeyListener_, this);
}

// An override that does not call this version leaves closedByBackKey_ false, so the listener calls
// it again on further presses.
void Dialog::backKeyWasPressed() {
    engine::log("Back key closes the dialog");
    closedByBackKey_ = true;
    close(nullptr);
}

void Dialog::close(engine::Ref* /*sender*/) {
    // Shrinking and fading take 0.15 seconds each, one after the other, so taps can still arrive
    // for about 0.3 seconds. This guard keeps the event and the removal from being queued twice.
    if (closing_) return;
    closing_ = true;
    clickSound();
    // The overlay goes last: it holds the dialog, so taking it away first would end the
    // shrinking and the fading before they are seen.
    runAction(engine::Sequence::create(
        engine::CallFunc::create([this] { raiseClosed(); }),
        engine::EaseElasticOut::create(engine::ScaleTo::create(EXIT_STEP_DURATION, 0.0f), ELASTIC_PERIOD),
        engine::FadeOut::create(EXIT_STEP_DURATION), engine::CallFunc::create([this] { takeOverlayAway(); })));
}

// First step of the closing sequence, so subscribers are called while the dialog still sits in its
// overlay. Removing the touch listener afterwards lets touches through to the nodes below while
// the exit is still playing.
void Dialog::raiseClosed() {
    dispatcher().dispatchCustomEvent(DIALOG_WAS_CLOSED_EVENT, this);
    if (overlayTouchListener != nullptr && overlayTouchListener->isRegistered()) {
        dispatcher().removeEventListener(overlayTouchListener);
    }
}

void Dialog::takeOverlayAway() {
    // Leaving the overlay releases the dialog while this very action runs on it: keep the
    // dialog alive until the end of the frame.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
    if (overlay != nullptr) {
        engine::GradientLayer* leaving = overlay;
        // The member is cleared before the removal, so getOverlay does not hand out a layer the
        // scene graph may have freed.
        overlay = nullptr;
        leaving->removeFromParentAndCleanup(true);
    }
}

// The event name is shared by all dialogs, so the callback also hears others closing while this
// dialog lives; the event's user data tells which one it was.
void Dialog::onDialogWasClosed(std::function<void(engine::EventCustom*)> callback) {
    engine::EventListenerCustom* listener =
        engine::EventListenerCustom::create(DIALOG_WAS_CLOSED_EVENT, std::move(callback));
    listener->retain();
    dispatcher().addEventListenerWithFixedPriority(listener, 1);
    closedListeners_.push_back(listener);
    dialogClosedListener = listener;
}

void Dialog::clickSound() { Sound::playEffect(CLICK_SOUND, false); }

}  // namespace Vantrel
