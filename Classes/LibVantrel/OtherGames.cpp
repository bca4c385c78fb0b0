/*
 * A button that cycles through the catalogue's icons by the local clock. `create` runs `init`,
 * which refuses a catalogue without a first icon and sizes the node; after that the per-frame
 * `update` decides when `showGameAt` swaps the menu item. A tap goes through
 * `otherGamesWasClicked` to the registered dialog factory. The clock and the factory are shared by
 * all buttons, so the factory has to be registered before the first tap.
 */
#include "LibVantrel/OtherGames.h"

#include <utility>

#include "LibVantrel/Dialog.h"
#include "LibVantrel/NodeUtil.h"
#include "LibVantrel/OtherGamesDAO.h"
#include "LibVantrel/Sound.h"
#include "LibVantrel/SpriteLoader.h"
#include "engine/core/Log.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/render/Sprite.h"

namespace Vantrel {
namespace {

constexpr int MENU_Z_ORDER = 10000;
// The node is sized for 20 % of the screen height but the icon is drawn at 15 %, which leaves room
// around it.
constexpr float MEASURE_HEIGHT_SHARE = 0.2f;
constexpr float ICON_HEIGHT_SHARE = 0.15f;
constexpr float DIALOG_HEIGHT_SHARE = 0.8f;

OtherGames::LocalTimeSource& timeSource() {
    static OtherGames::LocalTimeSource source;
    return source;
}

OtherGames::DialogFactory& dialogFactory() {
    static OtherGames::DialogFactory factory;
    return factory;
}

}  // namespace

OtherGames* OtherGames::create() {
    auto* button = new OtherGames();
    if (button->init()) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

OtherGames::~OtherGames() = default;

void OtherGames::setLocalTimeSource(LocalTimeSource source) { timeSource() = std::move(source); }

void OtherGames::setDialogFactory(DialogFactory factory) { dialogFactory() = std::move(factory); }

std::tm OtherGames::localTimeNow() {
    if (timeSource()) return timeSource()();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// 31 January and 1 February both give day number 31, so at that midnight the value falls from
// 2764799 to 2678400; `update` allows for this.
double OtherGames::pseudoClockOf(const std::tm& time) {
    return time.tm_sec + 60.0 * (time.tm_min + 60.0 * (time.tm_hour + 24.0 * (time.tm_mday + 30.0 * time.tm_mon)));
}

bool OtherGames::init() {
    if (!Node::init()) return false;
    OtherGamesDAO* catalogue = OtherGamesDAO::getInstance();
    // The count is tested first, so position 0 exists when its icon is read. Only the first game
    // is checked.
    if (catalogue->numberOfGames() == 0 || catalogue->findGameByPosition(0)->getIconSprite() == nullptr) {
        // Nothing to measure and nothing to show: the title goes without the button.
        engine::log("Other games: the catalogue holds no game with an icon; no other-games button");
        return false;
    }
    setupMenuAndContentSize();
    nextPosition = 0;
    return true;
}

void OtherGames::setupMenuAndContentSize() {
    OtherGamesDAO* catalogue = OtherGamesDAO::getInstance();
    menu = engine::Menu::create();
    addChild(menu, MENU_Z_ORDER);

    const Game* first = catalogue->findGameByPosition(0);
    if (engine::Sprite* measure = SpriteLoader::loadSprite(
            first != nullptr && first->getIconSprite() != nullptr ? first->getIconSprite() : "")) {
        // The scale has to be set before the bounding box is read. The sprite serves for measuring
        // only and is not added to the node.
        measure->setScale(NodeUtil::scaleWhenFittingPercentOfScreenHeight(measure, MEASURE_HEIGHT_SHARE));
        setContentSize(measure->getBoundingBox().size);
    }
    // The menu, not this node, is the parent of the icon, so `placeOn` measures against the menu's
    // size.
    menu->setContentSize(getContentSize());
    menu->setPosition(engine::Vec2{0.0f, 0.0f});
    menu->setAnchorPoint(engine::Vec2{0.0f, 0.0f});
}

void OtherGames::update(float /*dt*/) {
    const double now = pseudoClockOf(localTimeNow());
    // A clock that went back (a 31st turning into the 1st, or a new year) counts as time passed,
    // so the icons do not stand still until it catches up again.
    const double elapsed = now - lastChangeTime;
    // `lastChangeTime` starts at 0 while the pseudo-clock is at least 86400 (the first day of
    // January), so with a period of up to a day the first call shows an icon at once.
    if (elapsed >= 0.0 && elapsed < static_cast<double>(OtherGamesDAO::getInstance()->getFrequency())) return;

    if (nextPosition >= OtherGamesDAO::getInstance()->numberOfGames()) nextPosition = 0;
    showGameAt(nextPosition);
    ++nextPosition;
    // Set even when the icon could not be loaded, so a failing entry costs one period instead of a
    // retry every frame.
    lastChangeTime = now;
}

void OtherGames::showGameAt(int position) {
    if (currentItem != nullptr) {
        menu->removeChild(currentItem, true);
        // Cleared before the early returns below, so `getCurrentItem` does not hand out a removed
        // item.
        currentItem = nullptr;
    }
    const Game* game = OtherGamesDAO::getInstance()->findGameByPosition(position);
    engine::Sprite* icon =
        SpriteLoader::loadSprite(game != nullptr && game->getIconSprite() != nullptr ? game->getIconSprite() : "");
    if (icon == nullptr) return;
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(icon, icon, [this](engine::Ref* sender) { otherGamesWasClicked(sender); });
    if (item == nullptr) return;
    currentItem = item;
    item->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    menu->addChild(item);
    // The item needs its parent and its scale before `placeOn`. If the first icon is shown on a
    // screen 1000 high, the menu is 200 high and the icon 150; 0.3 then puts its centre at 60 + 30
    // = 90, and it spans 15 to 165.
    item->setScale(NodeUtil::scaleWhenFittingPercentOfScreenHeight(item, ICON_HEIGHT_SHARE));
    NodeUtil::placeOn(item, engine::Vec2{0.3f, 0.3f});
}

void OtherGames::otherGamesWasClicked(engine::Ref* /*sender*/) {
    engine::log("Button OTHER GAMES was pressed");
    clickSound();
    if (!dialogFactory()) {
        engine::log("Other games: no list dialog registered; nothing to open");
        return;
    }
    Dialog* dialog = dialogFactory()("store-frame.png");
    if (dialog == nullptr) return;
    // Aims at 80 % of the screen height, then lowers the scale if the width would pass 90 %. A
    // dialog of 1000 x 800 on a screen of 800 x 1600 would get 1.6, but the width allows only
    // 0.72.
    dialog->setScale(NodeUtil::scaleWhenFittingInsideScreen(
        dialog, NodeUtil::scaleWhenFittingPercentOfScreenHeight(dialog, DIALOG_HEIGHT_SHARE),
        NodeUtil::DIALOG_SCREEN_SHARE));
    dialog->addCloseButton("close-small.png", engine::Vec2{1.0f, 1.0f});
    dialog->show(nullptr);
    // Comes after `show`, because placing needs the dialog to have a parent.
    NodeUtil::placeOnMiddleCenter(dialog);
}

void OtherGames::clickSound() { Sound::playEffect("clickEffect", false); }

}  // namespace Vantrel
