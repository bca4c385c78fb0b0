// Game scene: the blade trail, the invisible blade body that slices, and the touch listener.
#include "GameConstants.h"
#include "KravixMainScene.h"
#include "LibVantrel/SpriteLoader.h"
#include "WB_MotionStreak.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

namespace {

constexpr int BLADE_Z_ORDER = 15;
constexpr float TRAIL_FADE = 0.2f;
constexpr const char* RELEASE_LIFTED_BLADES_KEY = "releaseLiftedBlades";

}  // namespace

void KravixMainScene::releaseBlade(BladeEnd end) {
    WB_MotionStreak* streak = bladeStreak.get();
    engine::Sprite* body = bladeBody.get();
    bladeStreak.reset();
    bladeBody.reset();
    if (streak != nullptr) {
        // A trail let go fades by itself; one taken away goes at once.
        if (end == BladeEnd::Removed) {
            streak->removeAllChildrenWithCleanup(true);
            streak->removeFromParentAndCleanup(true);
        } else {
            streak->setTouchEnded();
        }
    }
    if (body == nullptr) return;
    engine::PhysicsBody* physics = body->getPhysicsBody();
    switch (end) {
        case BladeEnd::Lifted:
            if (physics != nullptr && physics->hasPathToSweep()) {
                // A flick lifted in the frame of its last moves still cuts along them: the
                // blade goes once the step has swept them (timers run after the step).
                liftedBlades.emplace_back(body);
                scheduleOnce([this](float) { releaseLiftedBlades(); }, 0.0f, RELEASE_LIFTED_BLADES_KEY);
            } else {
                letBladeFall(body);
            }
            return;
        case BladeEnd::Swallowed: letBladeFall(body); return;
        case BladeEnd::TakenAway:
        case BladeEnd::Removed:
            // Out of the world at once: a contact still to be handled in this step meets nothing.
            if (physics != nullptr) {
                physics->setContactTestBitmask(ContactCategories::RELEASED_BLADE_MASK);
                physics->removeFromWorld();
            }
            body->removeAllChildrenWithCleanup(true);
            body->removeFromParentAndCleanup(true);
            return;
    }
}

void KravixMainScene::setupMotionStreak() {
    // A blade built by a power-up while the finger was up has a body but no trail of its own.
    releaseBlade(BladeEnd::Removed);

    float width = 16.0f;
    const char* texture = BLADE_TEXTURE;
    if (immunityActive) {
        width = 48.0f;
        texture = IMMUNITY_BLADE_TEXTURE;
    } else if (cleaverActive) {
        width = 32.0f;
        texture = CLEAVER_BLADE_TEXTURE;
    }
    engine::Sprite* textureSprite = engine::Sprite::create(texture);

    WB_MotionStreak* streak = WB_MotionStreak::create(TRAIL_FADE, width, 2.0f * width, engine::Color3B{255, 255, 255},
                                                      textureSprite != nullptr ? textureSprite->getTexture() : nullptr);
    if (streak != nullptr) {
        addChild(streak, BLADE_Z_ORDER);
        // The trail starts where the blade is, not at the layer's corner.
        streak->setPosition(bladePosition);
    }
    bladeStreak = streak;

    engine::Sprite* body = Vantrel::SpriteLoader::loadSprite(BLADE_TEXTURE);
    if (body == nullptr) body = engine::Sprite::create();
    body->setOpacity(0);
    addChild(body, BLADE_Z_ORDER);
    body->setPosition(bladePosition);
    engine::PhysicsBody* physics = engine::PhysicsBody::createCircle(width);
    physics->setDynamic(false);
    physics->setMass(1.0f);
    physics->setCategoryBitmask(ContactCategories::BLADE_CATEGORY);
    physics->setContactTestBitmask(ContactCategories::BLADE_MASK);
    // A fast swipe moves the blade far between two steps: it cuts all along the way.
    physics->setSweeping(true);
    body->setPhysicsBody(physics);
    bladeBody = body;
}

void KravixMainScene::setupBladeListener(bool /*unused*/) {
    engine::EventDispatcher& dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (bladeListener) {
        dispatcher.removeEventListener(bladeListener.get());
        bladeListener.reset();
    }
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onBladeTouchBegan(touch); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onBladeTouchMoved(touch); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onBladeTouchEnded(touch); };
    dispatcher.addEventListenerWithSceneGraphPriority(listener, this);
    bladeListener = listener;
}

bool KravixMainScene::onBladeTouchBegan(engine::Touch* touch) {
    engine::log("Blade touch began. ");
    cleaverBladeShown = cleaverActive;
    immunityBladeShown = immunityActive;
    bladePosition = touch->getLocation();
    if (bladeStreak == nullptr) setupMotionStreak();
    return true;
}

void KravixMainScene::onBladeTouchMoved(engine::Touch* touch) {
    bladePosition = touch->getLocation();
    if (cleaverActive && !cleaverBladeShown) {
        cleaverBladeShown = true;
        setupMotionStreak();
    } else if (immunityActive && !immunityBladeShown) {
        immunityBladeShown = true;
        setupMotionStreak();
    }
    if (bladeStreak != nullptr) bladeStreak->setPosition(bladePosition);
    if (bladeBody != nullptr) {
        bladeBody->setPosition(bladePosition);
        // Every touch sample of the frame is a point of the path the next step sweeps.
        if (engine::PhysicsBody* physics = bladeBody->getPhysicsBody()) physics->passThrough(bladePosition);
    }
}

void KravixMainScene::onBladeTouchEnded(engine::Touch* /*touch*/) { releaseBlade(BladeEnd::Lifted); }

void KravixMainScene::letBladeFall(engine::Sprite* body) {
    if (engine::PhysicsBody* physics = body->getPhysicsBody()) {
        physics->setDynamic(true);
        physics->setContactTestBitmask(ContactCategories::RELEASED_BLADE_MASK);
    }
}

void KravixMainScene::releaseLiftedBlades() {
    const std::vector<engine::RefPtr<engine::Sprite>> lifted = std::move(liftedBlades);
    liftedBlades.clear();
    for (const engine::RefPtr<engine::Sprite>& body : lifted) letBladeFall(body.get());
}
