/*
 * Builds a dialog that lists the catalogue's games and opens the page of the one tapped. Creation
 * loads the frame picture first, then adds the logo with its caption, then the grid, whose size is
 * taken from that picture. The dialog is both data source and delegate of the grid: it supplies
 * the row count and the rows by index, and receives the taps. A row carries its game, so a tap
 * needs no index to find the URL.
 */
#include "OtherGamesDialog.h"

#include "LibVantrel/I18n.h"
#include "LibVantrel/MultiColumnTableView.h"
#include "LibVantrel/NodeUtil.h"
#include "LibVantrel/OtherGame.h"
#include "LibVantrel/OtherGamesDAO.h"
#include "LibVantrel/SpriteLoader.h"
#include "LibVantrel/Theme.h"
#include "LibVantrel/URLOpener.h"
#include "OtherGamesCell.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace {

// Keeps the logo in front of the grid, which is added after it without a z-order.
constexpr int LOGO_Z_ORDER = 1000;
constexpr const char* ROW_FRAME = "store-miniframe.png";

}  // namespace

OtherGamesDialog::OtherGamesDialog() : catalogue(Vantrel::OtherGamesDAO::getInstance()) {}

// The base takes its closed-listener subscriptions away.
OtherGamesDialog::~OtherGamesDialog() = default;

OtherGamesDialog* OtherGamesDialog::create(const std::string& fileName) {
    auto* dialog = new OtherGamesDialog();
    if (!dialog->initWithImageName(fileName)) {
        delete dialog;
        return nullptr;
    }
    dialog->initMenu();
    // Must follow initWithImageName, because the grid is sized from the loaded picture; the
    // catalogue it reads is already set by the constructor.
    dialog->initTable();
    dialog->autorelease();
    return dialog;
}

void OtherGamesDialog::initMenu() {
    Dialog::initMenu();

    engine::Sprite* logo = Vantrel::SpriteLoader::loadSprite("wb.png");
    if (logo == nullptr) return;
    addChild(logo, LOGO_Z_ORDER);
    // Placed at the picture's own size, then scaled.
    Vantrel::NodeUtil::placeOn(logo, engine::Vec2{0.5f, 1.0f});
    logo->setScale(Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenWidth(logo, 0.2f));

    const char* text = Vantrel::I18n::getInstance()->t("moreApps");
    engine::Label* caption =
        Vantrel::Theme::getInstance()->labelWithFontStyleKey("games-dialog", text != nullptr ? text : "");
    if (caption == nullptr) return;
    caption->setHorizontalAlignment(engine::TextHAlignment::Center);
    logo->addChild(caption);
    Vantrel::NodeUtil::placeOn(caption, engine::Vec2{0.7f, 0.5f});
    caption->setScale(Vantrel::NodeUtil::scaleWhenFittingPercentOfOtherNodeWidth(caption, logo, 0.7f));
}

void OtherGamesDialog::initTable() {
    // The caller scales the dialog only after it has been made, so this is the picture's size.
    const engine::Size size = getBoundingBox().size;
    // A picture of 1000 x 800 gives a view of 915 x 612.
    const engine::Size viewSize{0.915f * size.width, 0.765f * size.height};
    table = Vantrel::MultiColumnTableView::create(this, this, viewSize, 1, Vantrel::MultiColumnTableView::VERTICAL,
                                                  Vantrel::MultiColumnTableView::TOP_TO_BOTTOM);
    if (table == nullptr) return;
    table->setPosition(engine::Vec2{0.0f, 0.0f});
    addChild(table);
    table->setIgnoreAnchorPointForPosition(false);

    // This sprite only supplies the row size and is never added to a parent; without it a row is
    // as wide as the view and 100 high.
    engine::Sprite* measure = Vantrel::SpriteLoader::loadSprite(ROW_FRAME);
    const engine::Size row = measure != nullptr ? measure->getContentSize() : engine::Size{viewSize.width, 100.0f};
    // The extra 35 percent is the gap between rows: a frame 100 high sits centred in a cell of
    // 135, leaving 17.5 above and below it.
    table->setCellSize(engine::Size{row.width, 1.35f * row.height});
    // The cell size has to be set before this and the reload, since getCellAtIndex reads it back
    // from the grid to centre the frame.
    table->updateContainerSize();
    table->reloadData();
    Vantrel::NodeUtil::placeOn(table, engine::Vec2{0.5f, 0.34f});
}

int OtherGamesDialog::numberOfCells() { return catalogue->numberOfGames(); }

Vantrel::MultiColumnTableViewCell* OtherGamesDialog::getCellAtIndex(long index, Vantrel::MultiColumnTableView* grid) {
    Vantrel::Game* game = catalogue->findGameByPosition(static_cast<int>(index));
    OtherGamesCell* cell = OtherGamesCell::create(game);
    engine::Sprite* frame = Vantrel::SpriteLoader::loadSprite(ROW_FRAME);
    // Without the frame picture the row stays empty and has no icon or name, as both are children
    // of the frame.
    if (frame == nullptr) return cell;

    const engine::Size cellSize = grid->getCellSize();
    cell->setContentSize(frame->getContentSize());
    cell->setGame(game);
    frame->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    frame->setPosition(engine::Vec2{cellSize.width / 2.0f, cellSize.height / 2.0f});
    cell->addChild(frame);

    const char* iconName = game != nullptr ? game->getIconSprite() : nullptr;
    if (engine::Sprite* icon = Vantrel::SpriteLoader::loadSprite(iconName != nullptr ? iconName : "")) {
        frame->addChild(icon);
        icon->setScale(Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenHeight(icon, 0.1f));
        // Measured after scaling, so the shift below follows the size shown: an icon of 80 x 80
        // moves 8 right and 12 up.
        const engine::Size box = icon->getBoundingBox().size;
        Vantrel::NodeUtil::placeOn(icon, engine::Vec2{0.0f, 0.5f});
        icon->setPosition(
            engine::Vec2{icon->getPositionX() + 0.1f * box.width, icon->getPositionY() + 0.15f * box.height});
    }

    // Looked up now: the language may have changed since the catalogue was read.
    const char* title = game != nullptr ? game->currentTitle() : nullptr;
    if (engine::Label* name =
            Vantrel::Theme::getInstance()->labelWithFontStyleKey("games-dialog", title != nullptr ? title : "")) {
        // Anchored at the left edge, so every title starts at the same x and longer ones grow to
        // the right; in a frame of 400 x 100 that point is (70, 60).
        name->setAnchorPoint(engine::Vec2{0.0f, 0.5f});
        const engine::Size frameSize = frame->getContentSize();
        name->setPosition(engine::Vec2{0.175f * frameSize.width, 0.6f * frameSize.height});
        frame->addChild(name);
    }
    return cell;
}

void OtherGamesDialog::cellWasTouched(Vantrel::MultiColumnTableViewCell* cell, engine::Touch* /*touch*/) {
    // The cast gives null for a null cell or one of another type, and the tap is then ignored.
    auto* row = dynamic_cast<OtherGamesCell*>(cell);
    const Vantrel::Game* game = row != nullptr ? row->getGame() : nullptr;
    // A game without an address opens nothing.
    if (game != nullptr && game->getURL() != nullptr) Vantrel::URLOpener::openUrl(game->getURL());
}
