// Game scene: the end of a game (the blade goes, the screen shakes) and the retry and back buttons.
#include "Effects/PreparedLabels.h"
#include "Effects/ScoreBoard.h"
#include "GameConstants.h"
#include "KravixMainScene.h"
#include "LibVantrel/AdController.h"
#include "LibVantrel/GoogleAnalyticsController.h"
#include "LibVantrel/I18n.h"
#include "LibVantrel/NodeUtil.h"
#include "LibVantrel/SpriteLoader.h"
#include "TextButton.h"
#include "TitleScene.h"
#include "engine/action/Actions.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

namespace {

constexpr float SHAKE_STEP = 0.1f;
constexpr float SHAKE_ANGLE = 5.0f;
constexpr const char* TITLE_STYLE = "game-over";
constexpr const char* TITLE_TEXT = "Game Over";  // not translated
constexpr const char* PREPARE_LABELS_KEY = "prepareEndOfGameLabels";

PreparedLabels::Look titleLook() { return {TITLE_STYLE, TITLE_TEXT}; }

PreparedLabels::Look buttonLook(const char* key) { return {TEXT_BUTTON_STYLE, Vantrel::I18n::textOrKey(key)}; }

}  // namespace

void KravixMainScene::orderEndOfGameLabels(std::optional<float> finalScore) {
    scoreBoardShow->orderLabels(finalScore);
    // The title and the buttons hang from the layer itself.
    const float onLayer = PreparedLabels::pixelsPerPointUnder(*this, 1.0f);
    endOfGameLabels->order(titleLook(), onLayer);
    endOfGameLabels->order(buttonLook("retry"), onLayer);
    endOfGameLabels->order(buttonLook("back"), onLayer);
    if (endOfGameLabels->hasOrders() && !isScheduled(PREPARE_LABELS_KEY)) {
        // One a frame: each takes 1-3 ms.
        schedule(
            [this](float) {
                if (!endOfGameLabels->prepareNext()) unschedule(PREPARE_LABELS_KEY);
            },
            0.0f, PREPARE_LABELS_KEY);
    }
}

void KravixMainScene::gameOverAnimation() {
    releaseBlade(BladeEnd::Removed);
    if (bladeListener) bladeListener->setEnabled(false);
    if (!gameOver) {
        // The score is final now; after a bomb the board comes a second later.
        orderEndOfGameLabels(score);
        const engine::Vec2 p = getPosition();
        runAction(engine::Sequence::create(
            engine::Spawn::create(engine::RotateTo::create(SHAKE_STEP, -SHAKE_ANGLE),
                                  engine::MoveTo::create(SHAKE_STEP, p * -0.1f)),
            engine::Spawn::create(engine::RotateTo::create(SHAKE_STEP, SHAKE_ANGLE),
                                  engine::MoveTo::create(SHAKE_STEP, p * 0.2f)),
            engine::Spawn::create(engine::RotateTo::create(SHAKE_STEP, 0.0f), engine::MoveTo::create(SHAKE_STEP, p))));
    }
    gameOver = true;
}

void KravixMainScene::setGameOverButtons() {
    if (scoreLabel != nullptr) scoreLabel->removeFromParentAndCleanup(true);
    engine::Label* title = endOfGameLabels->take(titleLook());
    scoreLabel = title;
    if (title != nullptr) {
        addChild(title, INTERFACE_Z_ORDER);
        Vantrel::NodeUtil::placeOn(title, {0.5f, 0.85f});
    }

    engine::MenuItem* retry = makeTextButton(endOfGameLabels->take(buttonLook("retry")), 1.2f, 0.0f,
                                             [this](engine::Ref* sender) { restartWasClicked(sender); });
    engine::MenuItem* back = makeTextButton(endOfGameLabels->take(buttonLook("back")), 1.44f, 0.0f,
                                            [this](engine::Ref* sender) { backWasClicked(sender); });
    retryItem = retry;
    backItem = back;
    engine::Sprite* face = Vantrel::SpriteLoader::loadSprite("face.png");
    engine::MenuItemSprite* shareItem =
        face != nullptr ? engine::MenuItemSprite::create(face, face, [this](engine::Ref* sender) { capture(sender); })
                        : nullptr;

    engine::Menu* menu = engine::Menu::create();
    const engine::Sprite* board = getScoreBoard();
    const engine::Vec2 p = board != nullptr ? board->getPosition() : engine::Vec2{};
    const engine::Size s = board != nullptr ? board->getBoundingBox().size : engine::Size{};
    if (retry != nullptr) {
        menu->addChild(retry);
        retry->setAnchorPoint({0.0f, 0.5f});
        retry->setPosition(p.x - s.width / 2.0f, p.y - s.height / 2.0f);
    }
    if (back != nullptr) {
        menu->addChild(back);
        back->setAnchorPoint({1.0f, 0.5f});
        back->setPosition(p.x + s.width / 2.0f, p.y - s.height / 2.0f);
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (shareItem != nullptr) {
        menu->addChild(shareItem);
        shareItem->setPosition(0.1f * visible.width, 0.8f * visible.height);
        // Sharing is not offered on this platform.
        shareItem->setEnabled(false);
        shareItem->setVisible(false);
    }
    addChild(menu, INTERFACE_Z_ORDER);
    menu->setContentSize(engine::Director::getInstance()->getWinSize());
    menu->setPosition(0.0f, 0.0f);

    // What the board and the buttons did not take (the best stored before a new one, say).
    unschedule(PREPARE_LABELS_KEY);
    endOfGameLabels->clear();
}

void KravixMainScene::restartWasClicked(engine::Ref* /*sender*/) {
    Vantrel::GoogleAnalyticsController::sendEvent("Button RESTART was clicked", ANALYTICS_CATEGORY,
                                                  ANALYTICS_KRAVIX_SCENE, ANALYTICS_VALUE, nullptr);
    resetStaticVariables();
    unschedule(SPAWN_KEY);
    // The new game is built once this one is gone, so that this game's background and
    // score-board pictures are not held beside the new game's.
    engine::Director::getInstance()->replaceScene([level = startLevel] { return createScene(level); },
                                                  picturesToLoadFirst(startLevel));
}

void KravixMainScene::backWasClicked(engine::Ref* /*sender*/) {
    resetStaticVariables();
    Vantrel::GoogleAnalyticsController::sendEvent("Button BACK was clicked", ANALYTICS_CATEGORY, ANALYTICS_KRAVIX_SCENE,
                                                  ANALYTICS_VALUE, nullptr);
    // The title is built once this game and its pictures are gone (they share only the sheets).
    engine::Director::getInstance()->replaceScene([] { return TitleScene::createScene(); },
                                                  TitleScene::picturesToLoadFirst());
    Vantrel::AdController::showInterstitialAd();
}
