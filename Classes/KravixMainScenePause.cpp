// Game scene: pausing on the back key or when the player turns away, the pause dialog, and the
// back key on the score board.
#include "KravixMainScene.h"
#include "LibVantrel/NodeUtil.h"
#include "PauseDialog.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/KeyCode.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"

namespace {

// Every node of the game holds its own timers, actions and listeners: all of them stop.
void pauseTree(engine::Node* node) {
    node->pause();
    for (engine::Node* child : node->getChildren()) pauseTree(child);
}

void resumeTree(engine::Node* node) {
    node->resume();
    for (engine::Node* child : node->getChildren()) resumeTree(child);
}

}  // namespace

void KravixMainScene::setupPauseListeners() {
    engine::EventDispatcher& dispatcher = engine::Director::getInstance()->getEventDispatcher();
    engine::EventListenerKeyboard* keyboardListener = engine::EventListenerKeyboard::create();
    keyboardListener->onKeyReleased = [this](engine::KeyCode key, engine::Event*) { onKeyReleased(key); };
    dispatcher.addEventListenerWithSceneGraphPriority(keyboardListener, this);
    // Listening on the layer: the listener rests while the game is paused (no second pause) and
    // goes with the layer.
    engine::EventListenerCustom* lostFocusListener = engine::EventListenerCustom::create(
        engine::Application::LOST_FOCUS_EVENT, [this](engine::EventCustom*) { pauseGame(); });
    dispatcher.addEventListenerWithSceneGraphPriority(lostFocusListener, this);
}

void KravixMainScene::onKeyReleased(engine::KeyCode keyCode) {
    if (keyCode != engine::KeyCode::Back && keyCode != engine::KeyCode::Escape) return;
    if (!gameOver) {
        pauseGame();
    } else if (backItem != nullptr) {
        // The score board is up: the key is its Back button. Before the board comes it does nothing.
        backWasClicked(nullptr);
    }
}

void KravixMainScene::pauseGame() {
    if (paused || gameOver) return;
    paused = true;
    engine::log("Game paused");

    // The blade goes: no slice while paused, and the next touch after resuming builds a new one.
    releaseBlade(BladeEnd::Removed);
    pauseTree(this);
    if (physicsWorld != nullptr) engine::Director::getInstance()->getScheduler().pauseTarget(physicsWorld);

    PauseDialog* dialog = PauseDialog::create(
        PauseDialog::FRAME_PICTURE, [this] { resumeGame(); },
        [this] {
            engine::log("Game left from the pause dialog");
            backWasClicked(nullptr);
        });
    pauseDialog = dialog;
    if (dialog == nullptr) {
        // Without its frame there is no dialog to resume from: play goes on rather than stay frozen.
        engine::logMessage(engine::LogLevel::Error, "KravixMainScene: no pause dialog (%s missing); play goes on",
                           PauseDialog::FRAME_PICTURE);
        resumeGame();
        return;
    }
    dialog->setScale(Vantrel::NodeUtil::scaleWhenFittingInsideScreen(
        dialog, Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenWidth(dialog, PauseDialog::SCREEN_WIDTH_SHARE),
        Vantrel::NodeUtil::DIALOG_SCREEN_SHARE));
    dialog->show(nullptr);
}

void KravixMainScene::resumeGame() {
    if (!paused) return;
    paused = false;
    pauseDialog = nullptr;
    resumeTree(this);
    if (physicsWorld != nullptr) engine::Director::getInstance()->getScheduler().resumeTarget(physicsWorld);
    engine::log("Game resumed");
}
