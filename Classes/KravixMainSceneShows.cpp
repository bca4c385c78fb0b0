// Game scene: its side of the shows under Effects/. Each show owns its pictures, nodes and
// timing and tells the scene what happened through its callbacks; here the scene starts them
// and does what they mean for the game (pace, blade, flags, score).
#include <memory>
#include <utility>

#include "Effects/BlenderShow.h"
#include "Effects/BonusStage.h"
#include "Effects/PreparedLabels.h"
#include "Effects/RefrigeratorShow.h"
#include "Effects/ScoreBoard.h"
#include "Effects/TimedPowerUpShow.h"
#include "KravixMainScene.h"
#include "engine/event/EventDispatcher.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"

namespace {

constexpr float SLOW_SPEED = 0.5f;
constexpr float NORMAL_SPEED = 1.0f;

}  // namespace

void KravixMainScene::setupShows() {
    BlenderShow::Callbacks blender;
    // A blade built since the trigger (a cleaver cut in the same swipe) is let go.
    blender.bladeMet = [this] { releaseBlade(BladeEnd::Swallowed); };
    blender.targetSwallowed = [this](Target* target) { targetWasHit(target, true); };
    blender.sinking = [this] {
        // Normal pace and the blade come back; a game that ended meanwhile keeps its blade away.
        unschedule(SPAWN_KEY);
        scheduleSpawning();
        if (!gameOver) setupBladeListener(false);
        blenderActive = false;
    };
    blenderShow = std::make_unique<BlenderShow>(*this, std::move(blender));

    RefrigeratorShow::Callbacks ice;
    ice.iceMelted = [this] {
        if (physicsWorld != nullptr) physicsWorld->setSpeed(NORMAL_SPEED);
        refrigeratorActive = false;
    };
    refrigeratorShow = std::make_unique<RefrigeratorShow>(*this, std::move(ice));

    TimedPowerUpShow::Callbacks timed;
    timed.countdownEnded = [this] { switchToRegularBlade(); };
    timedPowerUpShow = std::make_unique<TimedPowerUpShow>(*this, std::move(timed));

    BonusStage::Callbacks bonus;
    bonus.startCountdown = [this](const char* picture) { setupPowerUpCountdown(picture); };
    bonus.showMessage = [this](const char* text, const char* style, float delay) { showDialog(text, style, delay); };
    bonus.showBackground = [this](const char* picture) { setupBackground(picture); };
    bonus.ended = [this] { endBonusLevel(); };
    bonusStage = std::make_unique<BonusStage>(*this, std::move(bonus));

    endOfGameLabels = std::make_unique<PreparedLabels>();
    scoreBoardShow = std::make_unique<ScoreBoard>(*this, *endOfGameLabels);
}

// --- blender ---------------------------------------------------------------------------------

void KravixMainScene::blenderWasTouched() {
    unschedule(SPAWN_KEY);
    schedule([this](float elapsed) { spawnNewFood(elapsed); }, spawnInterval * BlenderShow::SPAWN_PACE_SHARE,
             SPAWN_KEY);
    // No slicing while the jar is up: the listener goes and so does the blade.
    if (bladeListener) {
        engine::Director::getInstance()->getEventDispatcher().removeEventListener(bladeListener.get());
        bladeListener.reset();
    }
    blenderActive = true;
    releaseBlade(BladeEnd::TakenAway);
    blenderShow->start(physicsWorld);
}

void KravixMainScene::moveFoodsToBlenderThenRemove(engine::PhysicsBody* body) { blenderShow->swallow(body); }

// --- refrigerator ----------------------------------------------------------------------------

void KravixMainScene::refrigeratorWasTouched() {
    // A refrigerator still running makes the new overlay start frosted.
    refrigeratorShow->start(refrigeratorActive);
    refrigeratorActive = true;
    // Foods rise and fall slowly until the ice melts.
    if (physicsWorld != nullptr) physicsWorld->setSpeed(SLOW_SPEED);
}

void KravixMainScene::mainIceAction(engine::Node* node, engine::FiniteTimeAction* action) {
    refrigeratorShow->mainIceAction(node, action);
}

engine::FiniteTimeAction* KravixMainScene::iceFadeIn(float fadeTime, float delayBefore, float holdAfter, int opacity) {
    return RefrigeratorShow::iceFadeIn(fadeTime, delayBefore, holdAfter, opacity);
}

engine::FiniteTimeAction* KravixMainScene::iceFadeOut(float fadeTime, float delayAfter) {
    return RefrigeratorShow::iceFadeOut(fadeTime, delayAfter);
}

engine::FiniteTimeAction* KravixMainScene::iceFadeInThenFadeOut(float fadeTime, float delayBefore, float holdAfter,
                                                                int opacity) {
    return RefrigeratorShow::iceFadeInThenFadeOut(fadeTime, delayBefore, holdAfter, opacity);
}

engine::Node* KravixMainScene::getIceLayer() const { return refrigeratorShow->getIceLayer(); }

// --- timed power-ups -------------------------------------------------------------------------

void KravixMainScene::cleaverWasTouched() {
    cleaverActive = true;
    switchToGoldenBlade();
    powerUpAnimation("2x.png");
    setupPowerUpCountdown("clock.png");
}

void KravixMainScene::immunityWasTouched() {
    immunityActive = true;
    immunityByPowerUp = true;
    switchToGoldenBlade();
    powerUpAnimation("shild.png");
    powerUpAnimation("2x.png");
    setupPowerUpCountdown("clock2.png");
}

void KravixMainScene::rebuildBladeIfAllowed() {
    // While the blender runs there is no blade, and after the end of the game there is none
    // either; a blade built now would slice at the last finger position. Nor is there one
    // while no finger is down (the lifted blade has already been let go): the next touch
    // builds the blade of the running power-ups.
    if (blenderActive || gameOver || bladeBody == nullptr) return;
    setupMotionStreak();
}

void KravixMainScene::switchToGoldenBlade() { rebuildBladeIfAllowed(); }

void KravixMainScene::switchToRegularBlade() {
    cleaverActive = false;
    immunityActive = false;
    immunityByPowerUp = false;
    bonusLevelActive = false;
    rebuildBladeIfAllowed();
}

void KravixMainScene::powerUpAnimation(const char* picture) {
    const engine::Node* reference = background != nullptr ? static_cast<engine::Node*>(background.get()) : this;
    timedPowerUpShow->playBadge(picture, *reference);
}

void KravixMainScene::setupPowerUpCountdown(const char* picture) { timedPowerUpShow->startCountdown(picture); }

engine::ProgressNode* KravixMainScene::getPowerUpCountdown() const { return timedPowerUpShow->getCountdown(); }
