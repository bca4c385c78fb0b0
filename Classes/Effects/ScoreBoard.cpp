// The score board with rank, score and best, and what a new best score brings.
//
// Timeline after a new best: the "highscore" message rises 0.25 s after the board appears, the
// confetti falls at once, and the rating invitation opens 1.5 s later (unless the player gave
// four or five stars before).
#include "Effects/ScoreBoard.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Effects/MessageBox.h"
#include "Effects/PreparedLabels.h"
#include "GameCenterController.h"
#include "GameConstants.h"
#include "KravixRules.h"
#include "LibVantrel/I18n.h"
#include "LibVantrel/NodeUtil.h"
#include "LibVantrel/RateMeDialog.h"
#include "LibVantrel/SpriteLoader.h"
#include "LibVantrel/Theme.h"
#include "engine/action/Actions.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

namespace {

constexpr int INTERFACE_Z_ORDER = 25;
constexpr const char* BEST_SCORE_KEY = "best-kravix";
constexpr const char* STARS_KEY = "howManyStars";
constexpr int HIGHEST_UNHAPPY_RATING = 3;
constexpr const char* BOARD_PICTURE = "frame-level.png";
constexpr const char* CAPTION_STYLE = "game-over-text";
constexpr const char* NUMBER_STYLE = "game-over";
constexpr const char* NEW_BEST_STYLE = "instruction";
constexpr float NEW_BEST_DELAY = 0.25f;

/// A text of the board: where it sits and how it is aligned.
struct BoardText {
    const char* key;  ///< message key of a caption; null for the two numbers
    engine::Vec2 anchor;
    engine::TextHAlignment horizontal;
    engine::TextVAlignment vertical;
    // Fractions of the board's width and height. With the anchor at {1.0, 0.5}, a caption at 0.8
    // has its right edge at 80 % of the width, however long its translation is.
    engine::Vec2 where;
};

const BoardText RANK_CAPTION{
    "rank", {0.5f, 0.5f}, engine::TextHAlignment::Center, engine::TextVAlignment::Center, {0.145f, 0.6f}};
const BoardText SCORE_CAPTION{
    "score", {1.0f, 0.5f}, engine::TextHAlignment::Right, engine::TextVAlignment::Top, {0.8f, 0.8f}};
const BoardText BEST_CAPTION{
    "best", {1.0f, 0.5f}, engine::TextHAlignment::Right, engine::TextVAlignment::Top, {0.8f, 0.4f}};
const BoardText SCORE_NUMBER{
    nullptr, {0.5f, 0.5f}, engine::TextHAlignment::Center, engine::TextVAlignment::Top, {0.84f, 0.6f}};
const BoardText BEST_NUMBER{
    nullptr, {0.5f, 0.5f}, engine::TextHAlignment::Center, engine::TextVAlignment::Top, {0.84f, 0.2f}};

// For entries with a key only. Both orderLabels and show build their looks through this function
// and numberLook, which is what lets a label ordered early be found again.
PreparedLabels::Look captionLook(const BoardText& caption) {
    return {CAPTION_STYLE, Vantrel::I18n::textOrKey(caption.key), caption.horizontal, caption.vertical};
}

// The two numbers share style and alignments, so equal texts give equal looks and either label can
// serve for either number.
PreparedLabels::Look numberLook(const BoardText& number, const std::string& text) {
    return {NUMBER_STYLE, text, number.horizontal, number.vertical};
}

// An empty sprite stands in for a missing picture, so callers can use the result without a null
// check and the labels still have a parent.
engine::Sprite* makeBoard() {
    engine::Sprite* board = Vantrel::SpriteLoader::loadSprite(BOARD_PICTURE);
    return board != nullptr ? board : engine::Sprite::create();
}

}  // namespace

engine::Label* ScoreBoard::addBoardLabel(engine::Node* board, const char* style, const std::string& text,
                                         const engine::Vec2& anchor, engine::TextHAlignment alignment,
                                         const engine::Vec2& where) {
    return addBoardLabel(board, Vantrel::Theme::getInstance()->labelWithFontStyleKey(style, text), anchor, alignment,
                         where);
}

engine::Label* ScoreBoard::addBoardLabel(engine::Node* board, engine::Label* label, const engine::Vec2& anchor,
                                         engine::TextHAlignment alignment, const engine::Vec2& where) {
    if (label == nullptr) return nullptr;
    label->setAnchorPoint(anchor);
    // Labels that show takes have this alignment from their look already; it matters for those the
    // overload above makes straight from a style.
    label->setHorizontalAlignment(alignment);
    // Added before it is placed: placeOn is not given the board, so the fraction has to refer to
    // the label's parent.
    board->addChild(label);
    Vantrel::NodeUtil::placeOn(label, where);
    return label;
}

// Shared by orderLabels and show, so labels are rendered for the size at which the board appears.
float ScoreBoard::boardScale(const engine::Sprite* board) {
    return Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenHeight(board, 0.7f);
}

// May be called early without a score and again once it is known: order() counts what is already
// waiting or prepared, so captions are not ordered twice. Nothing is stored or shown here.
void ScoreBoard::orderLabels(std::optional<float> score) const {
    // Drawn at the board's scale, which its picture gives.
    const float onBoard = PreparedLabels::pixelsPerPointUnder(stage_, boardScale(makeBoard()));
    for (const BoardText* caption : {&RANK_CAPTION, &SCORE_CAPTION, &BEST_CAPTION}) {
        labels_.order(captionLook(*caption), onBoard);
    }
    const int stored = engine::SettingsStore::getInstance()->getIntegerForKey(BEST_SCORE_KEY, 0);
    // The same strict test as in show, so the two agree on whether the message is needed: with 120
    // stored, a score of 120 is no new best and 121 is one.
    const bool newBest = score && *score > static_cast<float>(stored);
    const int best = newBest ? static_cast<int>(*score) : stored;
    // The score and the best often read the same: then two labels of one look are needed.
    std::vector<PreparedLabels::Look> numbers{numberLook(BEST_NUMBER, std::to_string(best))};
    if (score) numbers.push_back(numberLook(SCORE_NUMBER, KravixRules::scoreText(*score)));
    for (const PreparedLabels::Look& look : numbers) {
        // If both numbers read "300", the count is 2 for each entry. The first pass orders two
        // labels and the second finds them there and adds none. Ordering one copy each time would
        // leave a single label for two places.
        labels_.order(look, onBoard, static_cast<std::size_t>(std::count(numbers.begin(), numbers.end(), look)));
    }
    // Without a score the message is ordered in case it is needed; with one, only if the score
    // beats the stored best.
    if (!score || newBest) {
        labels_.order(MessageBox::labelLook(Vantrel::I18n::textOrKey("highscore"), NEW_BEST_STYLE),
                      MessageBox::labelPixelsPerPoint(stage_));
    }
}

// Works in a fixed order: the board goes on the stage first so that labels can be placed on it,
// the stored best is read and used, then a new best replaces it, and the best number is drawn
// last.
void ScoreBoard::show(float score) {
    engine::Sprite* board = makeBoard();
    board_ = board;
    stage_.addChild(board, INTERFACE_Z_ORDER);
    board->setScale(boardScale(board));
    Vantrel::NodeUtil::placeOn(board, {0.5f, 0.85f});

    for (const BoardText* caption : {&RANK_CAPTION, &SCORE_CAPTION, &BEST_CAPTION}) {
        addBoardLabel(board, labels_.take(captionLook(*caption)), caption->anchor, caption->horizontal, caption->where);
    }

    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    // Up to the comparison with the score below, this is the best stored before this game; the
    // medals, the rank picture and the half-score achievement are all worked out from it.
    int best = settings->getIntegerForKey(BEST_SCORE_KEY, 0);

    const std::array<int, 3> medals = KravixRules::medalProgress(best);
    GameCenterController::setAchievementProgress(ACHIEVEMENT_MEDAL_1, medals[0]);
    GameCenterController::setAchievementProgress(ACHIEVEMENT_MEDAL_2, medals[1]);
    GameCenterController::setAchievementProgress(ACHIEVEMENT_MEDAL_3, medals[2]);

    const std::string rankPicture = KravixRules::rankPictureForBest(best);
    // If the picture cannot be loaded, the board simply has no rank picture and the rest is built
    // as usual.
    if (engine::Sprite* rank = Vantrel::SpriteLoader::loadSprite(rankPicture)) {
        board->addChild(rank);
        rank->setScale(Vantrel::NodeUtil::scaleWhenFittingPercentOfOtherNodeHeight(rank, board, 0.4f));
        rank->setAnchorPoint({0.5f, 0.5f});
        Vantrel::NodeUtil::placeOn(rank, {0.11f, 0.165f});
    }

    addBoardLabel(board, labels_.take(numberLook(SCORE_NUMBER, KravixRules::scoreText(score))), SCORE_NUMBER.anchor,
                  SCORE_NUMBER.horizontal, SCORE_NUMBER.where);

    // The limit is inclusive: against a best of 200, a score of 100 earns this and 101 does not.
    if (score <= 0.5f * static_cast<float>(best)) GameCenterController::setAchievementProgress(ACHIEVEMENT_HALF, 100);

    if (score > static_cast<float>(best)) {
        // The fraction is dropped. The variable is updated as well as the store, because the
        // leader board and the best number below both read it.
        best = static_cast<int>(score);
        settings->setIntegerForKey(BEST_SCORE_KEY, best);
        // Saved beside the frame: two disk syncs here stalled it for seconds on a busy disk.
        settings->flushInBackground();
        GameCenterController::submitScoreToLeaderBoard(LEADERBOARD_ID, best);
        // The look is built just as in orderLabels, so the prepared label is found. If no label
        // can be made, the box appears without text.
        MessageBox::show(stage_,
                         labels_.take(MessageBox::labelLook(Vantrel::I18n::textOrKey("highscore"), NEW_BEST_STYLE)),
                         NEW_BEST_DELAY);

        if (engine::ParticleSystem* particles = engine::ParticleSystem::create("confetti.plist")) {
            // Scales the confetti with the window: a width of 400 gives a scale of 1.35, a width
            // of 800 gives 2.7.
            const float k = engine::Director::getInstance()->getWinSize().width / 400.0f;
            particles->setScale(1.35f * k);
            particles->setRotation(180.0f);
            stage_.addChild(particles, INTERFACE_Z_ORDER);
            Vantrel::NodeUtil::placeOn(particles, {0.55f, 0.25f});
            confetti_ = particles;
        }
        // The timer runs on the stage, which owns this board.
        stage_.runAction(engine::Sequence::create(engine::DelayTime::create(1.5f),
                                                  engine::CallFunc::create([this] { showRateMeDialog(); })));
    }

    // Left until the new best is settled, so a score of 150 against a stored 120 shows 150 here.
    // When both numbers read the same, this takes the second of the two labels ordered.
    addBoardLabel(board, labels_.take(numberLook(BEST_NUMBER, std::to_string(best))), BEST_NUMBER.anchor,
                  BEST_NUMBER.horizontal, BEST_NUMBER.where);
}

void ScoreBoard::showRateMeDialog() {
    // A player with no rating stored reads as 0 and is invited, as is one who gave up to 3 stars;
    // 4 or more ends it here.
    if (engine::SettingsStore::getInstance()->getIntegerForKey(STARS_KEY, 0) > HIGHEST_UNHAPPY_RATING) return;
    Vantrel::RateMeDialog* dialog = Vantrel::RateMeDialog::create("star-frame.png");
    if (dialog == nullptr) return;
    // The scale for half the screen's height is only the starting value; the outer call fits the
    // dialog inside the screen.
    dialog->setScale(Vantrel::NodeUtil::scaleWhenFittingInsideScreen(
        dialog, Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenHeight(dialog, 0.5f),
        Vantrel::NodeUtil::DIALOG_SCREEN_SHARE));
    dialog->addCloseButton("close-small.png", {1.0f, 1.0f});
    dialog->show(&stage_);
    Vantrel::NodeUtil::placeOnMiddleCenter(dialog);
}
