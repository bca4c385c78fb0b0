/*
 * Builds a menu button by laying a text label over a stretched picture sized from that label. The
 * version that takes a key makes the themed label and hands it on, so the sizing and the null
 * checks live in one place.
 */
#include "TextButton.h"

#include <algorithm>
#include <utility>

#include "LibVantrel/I18n.h"
#include "LibVantrel/NodeUtil.h"
#include "LibVantrel/Theme.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"

engine::MenuItem* makeTextButton(const char* key, float widthFactor, float minimumWidth,
                                 engine::MenuItem::Callback callback) {
    return makeTextButton(
        Vantrel::Theme::getInstance()->labelWithFontStyleKey(TEXT_BUTTON_STYLE, Vantrel::I18n::textOrKey(key)),
        widthFactor, minimumWidth, std::move(callback));
}

engine::MenuItem* makeTextButton(engine::Label* label, float widthFactor, float minimumWidth,
                                 engine::MenuItem::Callback callback) {
    constexpr const char* PICTURE = "button.png";
    engine::NineSliceSprite* background = engine::SpriteFrameCache::getInstance()->hasFrame(PICTURE)
                                              ? engine::NineSliceSprite::createWithSpriteFrameName(PICTURE)
                                              : engine::NineSliceSprite::create(PICTURE);
    if (label == nullptr || background == nullptr) return nullptr;
    const engine::Size text = label->getBoundingBox().size;
    // The text sets the size unless the minimum is wider: for text 100 by 30 with factor 1.5 and
    // minimum 200 the button is 200 by 54, and for text 200 wide it is 300 wide.
    background->setContentSize({std::max(text.width * widthFactor, minimumWidth), text.height * 1.8f});
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(background, background, std::move(callback));
    if (item == nullptr) return nullptr;
    item->addChild(label);
    Vantrel::NodeUtil::placeOn(label, {0.5f, 0.5f});
    return item;
}
