/*
 * Builds a dialog from a frame picture and fills it with the stored best score and the rank
 * picture derived from it. The frame is loaded first, since the contents are placed and scaled
 * relative to the dialog.
 */
#include "BestScoreDialog.h"

#include "Effects/ScoreBoard.h"
#include "KravixRules.h"
#include "LibVantrel/I18n.h"
#include "LibVantrel/NodeUtil.h"
#include "LibVantrel/SpriteLoader.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

BestScoreDialog* BestScoreDialog::create(const std::string& fileName) {
    auto* dialog = new BestScoreDialog();
    if (!dialog->initWithImageName(fileName)) {
        // Not yet autoreleased at this point, so it is deleted directly.
        delete dialog;
        return nullptr;
    }
    dialog->initMenu();
    dialog->autorelease();
    return dialog;
}

void BestScoreDialog::initMenu() {
    Dialog::initMenu();
    // With no stored score the board shows 0 and the rank picture for 0.
    best = engine::SettingsStore::getInstance()->getIntegerForKey(BEST_SCORE_KEY, 0);
    rankPicture = KravixRules::rankPictureForBest(best);

    // The left slot: the rank and its picture, where the score board has them.
    ScoreBoard::addBoardLabel(this, "game-over-text", Vantrel::I18n::textOrKey("rank"), {0.5f, 0.5f},
                              engine::TextHAlignment::Center, {0.145f, 0.6f});
    // If the picture cannot be loaded, the slot keeps its heading and the rest of the board is
    // still built.
    if (engine::Sprite* rank = Vantrel::SpriteLoader::loadSprite(rankPicture)) {
        addChild(rank);
        // Fits the picture to 40 % of the dialog's height, so it follows the size of the board.
        rank->setScale(Vantrel::NodeUtil::scaleWhenFittingPercentOfOtherNodeHeight(rank, this, 0.4f));
        rank->setAnchorPoint({0.5f, 0.5f});
        Vantrel::NodeUtil::placeOn(rank, {0.11f, 0.165f});
    }
    // The right slot: the best score alone, larger than on the score board's lower row.
    ScoreBoard::addBoardLabel(this, "game-over-text", Vantrel::I18n::textOrKey("best"), {0.5f, 0.5f},
                              engine::TextHAlignment::Center, {0.62f, 0.72f});
    ScoreBoard::addBoardLabel(this, "game-over", std::to_string(best), {0.5f, 0.5f}, engine::TextHAlignment::Center,
                              {0.62f, 0.35f});
}
