// The title's buttons that open something: the level dialog, the leader board, the rating
// dialog and the language dialog.
#include "BestScoreDialog.h"
#include "GameCenterController.h"
#include "LevelChoosingDialog.h"
#include "LibVantrel/LanguageChoosingDialog.h"
#include "LibVantrel/NodeUtil.h"
#include "LibVantrel/RateMeDialog.h"
#include "TitleScene.h"
#include "engine/scene/Director.h"

namespace {

// The width rule of a dialog (90 % of the screen's width) would make it taller than a wide
// screen (20:9) is high: it comes smaller then, so that all of it and its buttons stay on screen.
float fittedScale(const Vantrel::Dialog* dialog, float scale) {
    return Vantrel::NodeUtil::scaleWhenFittingInsideScreen(dialog, scale, Vantrel::NodeUtil::DIALOG_SCREEN_SHARE);
}

}  // namespace

void TitleScene::sliceWasClicked(engine::Ref* /*sender*/) {
    announceButton("Button SELECT LEVEL was pressed", "Button SELECT LEVEL was clicked");
    LevelChoosingDialog* dialog = LevelChoosingDialog::create("frame.png", 1);
    if (dialog == nullptr) return;
    dialog->setScale(fittedScale(dialog, Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenWidth(dialog, 0.9f)));
    dialog->addCloseButton("button-close.png", engine::Vec2{1.0f, 1.0f});
    dialog->show(nullptr);
}

void TitleScene::boardWasClicked(engine::Ref* /*sender*/) {
    announceButton("Button BOARD was pressed", "Button BOARD was clicked");
    if (GameCenterController::isAvailable()) {
        GameCenterController::showGameCenter();
        return;
    }
    // No game service here: the button shows the player's own best instead of doing nothing.
    BestScoreDialog* dialog = BestScoreDialog::create(BestScoreDialog::FRAME_PICTURE);
    if (dialog == nullptr) return;
    dialog->setScale(fittedScale(dialog, Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenHeight(
                                             dialog, BestScoreDialog::SCREEN_HEIGHT_SHARE)));
    dialog->addCloseButton("close-small.png", engine::Vec2{1.0f, 1.0f});
    dialog->show(nullptr);
}

void TitleScene::rateMeWasClicked(engine::Ref* /*sender*/) {
    announceButton("Button RATE ME was pressed", "Button RATE ME was clicked");
    Vantrel::RateMeDialog* dialog = Vantrel::RateMeDialog::create("star-frame.png");
    if (dialog == nullptr) return;
    dialog->setScale(fittedScale(dialog, Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenHeight(dialog, 0.5f)));
    dialog->addCloseButton("close-small.png", engine::Vec2{1.0f, 1.0f});
    dialog->show(this);
    Vantrel::NodeUtil::placeOnMiddleCenter(dialog);
}

void TitleScene::languageWasClicked(engine::Ref* /*sender*/) {
    announceButton("Button LANGUAGE was pressed", "Button LANGUAGE was clicked");
    Vantrel::LanguageChoosingDialog* dialog = Vantrel::LanguageChoosingDialog::create("frame.png");
    if (dialog != nullptr) {
        dialog->setScale(fittedScale(dialog, Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenWidth(dialog, 0.9f)));
        dialog->addCloseButton("button-close.png", engine::Vec2{1.0f, 1.0f});
        dialog->show(nullptr);
        // Every text of the title is looked up when it is built: a fresh title shows the new
        // language everywhere.
        dialog->onLanguageWasChosen([](engine::EventCustom* /*event*/) {
            engine::Director::getInstance()->replaceScene(TitleScene::createScene());
        });
    }
    // The language button can only be pressed with the panel out; fold it back in.
    settingsWasClicked(nullptr);
}
