// Game scene: the score board with rank, score and best, the short message box, the rating
// invitation after a new best and the screenshot behind the (hidden) share button.
#include <array>
#include <string>

#include "GameCenterController.h"
#include "GameConstants.h"
#include "KravixMainScene.h"
#include "KravixRules.h"
#include "LibVantrel/Facebook.h"
#include "LibVantrel/I18n.h"
#include "LibVantrel/NodeUtil.h"
#include "LibVantrel/RateMeDialog.h"
#include "LibVantrel/SpriteLoader.h"
#include "LibVantrel/Theme.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

namespace {

constexpr const char* BEST_SCORE_KEY = "best-kravix";
constexpr const char* STARS_KEY = "howManyStars";
constexpr const char* SCREENSHOT_FILE = "CaptureScreenTest.png";
constexpr const char* SHARE_LINK = "https://wobblebee.example/games/grubbit";
constexpr int HIGHEST_UNHAPPY_RATING = 3;

const char* textOf(const char* key) {
    const char* text = Vantrel::I18n::getInstance()->t(key);
    return text != nullptr ? text : key;
}

/// A label of `style` added to `board` and placed at `where` of it.
engine::Label* addBoardLabel(engine::Node* board, const char* style, const std::string& text,
                             const engine::Vec2& anchor, engine::TextHAlignment alignment, const engine::Vec2& where) {
    engine::Label* label = Vantrel::Theme::getInstance()->labelWithFontStyleKey(style, text);
    if (label == nullptr) return nullptr;
    label->setAnchorPoint(anchor);
    label->setHorizontalAlignment(alignment);
    board->addChild(label);
    Vantrel::NodeUtil::placeOn(label, where);
    return label;
}

}  // namespace

void KravixMainScene::showScoreBoard() {
    releaseEffectPictures();  // before the board's own pictures come
    engine::Sprite* board = Vantrel::SpriteLoader::loadSprite("frame-level.png");
    if (board == nullptr) board = engine::Sprite::create();
    scoreBoard = board;
    addChild(board, INTERFACE_Z_ORDER);
    board->setScale(Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenHeight(board, 0.7f));
    Vantrel::NodeUtil::placeOn(board, {0.5f, 0.85f});

    if (engine::Label* rank = addBoardLabel(board, "game-over-text", textOf("rank"), {0.5f, 0.5f},
                                            engine::TextHAlignment::Center, {0.145f, 0.6f})) {
        rank->setVerticalAlignment(engine::TextVAlignment::Center);
    }
    addBoardLabel(board, "game-over-text", textOf("score"), {1.0f, 0.5f}, engine::TextHAlignment::Right,
                  {0.8f, 0.8f});
    addBoardLabel(board, "game-over-text", textOf("best"), {1.0f, 0.5f}, engine::TextHAlignment::Right,
                  {0.8f, 0.4f});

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
        // The best score must survive the program, whatever happens next.
        settings->flush();
        GameCenterController::submitScoreToLeaderBoard(LEADERBOARD_ID, best);
        showDialog(textOf("highscore"), "instruction", 0.25f);

        if (engine::ParticleSystem* particles = engine::ParticleSystem::create("confetti.plist")) {
            const float k = engine::Director::getInstance()->getWinSize().width / 400.0f;
            particles->setScale(1.35f * k);
            particles->setRotation(180.0f);
            addChild(particles, INTERFACE_Z_ORDER);
            Vantrel::NodeUtil::placeOn(particles, {0.55f, 0.25f});
            confetti = particles;
        }
        runAction(engine::Sequence::create(engine::DelayTime::create(1.5f),
                                           engine::CallFunc::create([this] { showRateMeDialog(); })));
    }

    addBoardLabel(board, "game-over", std::to_string(best), {0.5f, 0.5f}, engine::TextHAlignment::Center,
                  {0.84f, 0.2f});
}

void KravixMainScene::showRateMeDialog() {
    if (engine::SettingsStore::getInstance()->getIntegerForKey(STARS_KEY, 0) > HIGHEST_UNHAPPY_RATING) return;
    Vantrel::RateMeDialog* dialog = Vantrel::RateMeDialog::create("star-frame.png");
    if (dialog == nullptr) return;
    dialog->setScale(Vantrel::NodeUtil::scaleWhenFittingInsideScreen(
        dialog, Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenHeight(dialog, 0.5f),
        Vantrel::NodeUtil::DIALOG_SCREEN_SHARE));
    dialog->addCloseButton("close-small.png", {1.0f, 1.0f});
    dialog->show(this);
    Vantrel::NodeUtil::placeOnMiddleCenter(dialog);
}

void KravixMainScene::showDialog(const char* text, const char* styleKey, float delay) {
    engine::Sprite* box = Vantrel::SpriteLoader::loadSprite("msg-box2.png");
    if (box == nullptr) return;
    addChild(box, INTERFACE_Z_ORDER);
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

void KravixMainScene::capture(engine::Ref* /*sender*/) {
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + SCREENSHOT_FILE;
    screenshotPath = path;
    engine::captureScreen([this](bool succeeded, const std::string& outputFile) { afterCaptured(succeeded, outputFile); },
                          path);
}

void KravixMainScene::afterCaptured(bool succeeded, const std::string& /*outputFile*/) {
    if (!succeeded) {
        engine::log("Capture screen failed.");
        return;
    }
    Vantrel::Facebook::getInstance()->shareScreenshot(
        "Sharing Tutorial", "Build great social apps and get more installs.",
        "Allow your users to share stories on Facebook.", SHARE_LINK,
        screenshotPath ? screenshotPath->c_str() : "");
}
