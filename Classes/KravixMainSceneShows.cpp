// Game scene: its side of the shows under Effects/. Each show owns its pictures, nodes and
// timing and tells the scene what happened through its callbacks; here the scene starts them
// and does what they mean for the game (pace, blade, flags, score).
#include <memory>

#include "Effects/BlenderShow.h"
#include "Effects/RefrigeratorShow.h"
#include "KravixMainScene.h"
#include "core/Director.h"
#include "event/EventDispatcher.h"
#include "physics/PhysicsWorld.h"

namespace {

constexpr float SLOW_SPEED = 0.5f;
constexpr float NORMAL_SPEED = 1.0f;

}  // namespace

void KravixMainScene::setupShows() {
    blenderShow = std::make_unique<BlenderShow>(
        *this, BlenderShow::Callbacks{
                   // A blade built since the trigger (a cleaver cut in the same swipe) is let go.
                   .bladeMet = [this] { releaseBlade(BladeEnd::Swallowed); },
                   .targetSwallowed = [this](Target* target) { targetWasHit(target, true); },
                   // Normal pace and the blade come back; a game that ended meanwhile keeps
                   // its blade away.
                   .sinking =
                       [this] {
                           unschedule(SPAWN_KEY);
                           scheduleSpawning();
                           if (!gameOver) setupBladeListener(false);
                           blenderActive = false;
                       },
               });
    refrigeratorShow = std::make_unique<RefrigeratorShow>(*this, RefrigeratorShow::Callbacks{
                                                                     .iceMelted =
                                                                         [this] {
                                                                             if (physicsWorld != nullptr) {
                                                                                 physicsWorld->setSpeed(NORMAL_SPEED);
                                                                             }
                                                                             refrigeratorActive = false;
                                                                         },
                                                                 });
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
