// The score board with rank, score and best, and what a new best score brings.
//
// Timeline after a new best: the "highscore" message rises 0.25 s after the board appears, the
// confetti falls at once, and the rating invitation opens 1.5 s later (unless the player gave
// four or five stars before).
#include "Effects/ScoreBoard.h"

#include <array>
#include <string>

#include "Effects/MessageBox.h"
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

}  // namespace

engine::Label* ScoreBoard::addBoardLabel(engine::Node* board, const char* style, const std::string& text,
                                         const engine::Vec2& anchor, engine::TextHAlignment alignment,
                                         const engine::Vec2& where) {
    engine::Label* label = Vantrel::Theme::getInstance()->labelWithFontStyleKey(style, text);
    if (label == nullptr) return nullptr;
    label->setAnchorPoint(anchor);
    label->setHorizontalAlignment(alignment);
    board->addChild(label);
    Vantrel::NodeUtil::placeOn(label, where);
    return label;
}

void ScoreBoard::show(float score) {
    engine::Sprite* board = Vantrel::SpriteLoader::loadSprite("frame-level.png");
    if (board == nullptr) board = engine::Sprite::create();
    board_ = board;
    stage_.addChild(board, INTERFACE_Z_ORDER);
    board->setScale(Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenHeight(board, 0.7f));
    Vantrel::NodeUtil::placeOn(board, {0.5f, 0.85f});

    if (engine::Label* rank = addBoardLabel(board, "game-over-text", Vantrel::I18n::textOrKey("rank"), {0.5f, 0.5f},
                                            engine::TextHAlignment::Center, {0.145f, 0.6f})) {
        rank->setVerticalAlignment(engine::TextVAlignment::Center);
    }
    addBoardLabel(board, "game-over-text", Vantrel::I18n::textOrKey("score"), {1.0f, 0.5f},
                  engine::TextHAlignment::Right, {0.8f, 0.8f});
    addBoardLabel(board, "game-over-text", Vantrel::I18n::textOrKey("best"), {1.0f, 0.5f},
                  engine::TextHAlignment::Right, {0.8f, 0.4f});

    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    int best = settings->getIntegerForKey(BEST_SCORE_KEY, 0);

    const std::array<int, 3> medals = KravixRules::medalProgress(best);
    GameCenterController::setAchievementProgress(ACHIEVEMENT_MEDAL_1, medals[0]);
    GameCenterController::setAchievementProgress(ACHIEVEMENT_MEDAL_2, medals[1]);
    GameCenterController::setAchievementProgress(ACHIEVEMENT_MEDAL_3, medals[2]);

    const std::string rankPicture = KravixRules::rankPictureForBest(best);
    if (engine::Sprite* rank = Vantrel::SpriteLoader::loadSprite(rankPicture)) {
        board->addChild(rank);
        rank->setScale(Vantrel::NodeUtil::scaleWhenFittingPercentOfOtherNodeHeight(rank, board, 0.4f));
        rank->setAnchorPoint({0.5f, 0.5f});
        Vantrel::NodeUtil::placeOn(rank, {0.11f, 0.165f});
    }

    addBoardLabel(board, "game-over", KravixRules::scoreText(score), {0.5f, 0.5f}, engine::TextHAlignment::Center,
                  {0.84f, 0.6f});

    if (score <= 0.5f * static_cast<float>(best)) GameCenterController::setAchievementProgress(ACHIEVEMENT_HALF, 100);

    if (score > static_cast<float>(best)) {
        best = static_cast<int>(score);
        settings->setIntegerForKey(BEST_SCORE_KEY, best);
        // Saved beside the frame: two disk syncs here stalled it for seconds on a busy disk.
        settings->flushInBackground();
        GameCenterController::submitScoreToLeaderBoard(LEADERBOARD_ID, best);
        MessageBox::show(stage_, Vantrel::I18n::textOrKey("highscore"), "instruction", 0.25f);

        if (engine::ParticleSystem* particles = engine::ParticleSystem::create("confetti.plist")) {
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

    addBoardLabel(board, "game-over", std::to_string(best), {0.5f, 0.5f}, engine::TextHAlignment::Center,
                  {0.84f, 0.2f});
}

void ScoreBoard::showRateMeDialog() {
    if (engine::SettingsStore::getInstance()->getIntegerForKey(STARS_KEY, 0) > HIGHEST_UNHAPPY_RATING) return;
    Vantrel::RateMeDialog* dialog = Vantrel::RateMeDialog::create("star-frame.png");
    if (dialog == nullptr) return;
    dialog->setScale(Vantrel::NodeUtil::scaleWhenFittingInsideScreen(
        dialog, Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenHeight(dialog, 0.5f),
        Vantrel::NodeUtil::DIALOG_SCREEN_SHARE));
    dialog->addCloseButton("close-small.png", {1.0f, 1.0f});
    dialog->show(&stage_);
    Vantrel::NodeUtil::placeOnMiddleCenter(dialog);
}
