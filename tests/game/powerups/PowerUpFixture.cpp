/*
 * Helpers that the power-up tests share: a game without thrown foods, the blade's radius, touches
 * with finger 1 and textures from the shared cache. They work on the game that startGame creates,
 * so that has to come before bladeRadius.
 */
#include "PowerUpFixture.h"

#include "engine/event/EventDispatcher.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

KravixMainScene* PowerUpTest::startQuietGame(int level) {
    KravixMainScene* game = startGame(level);
    // A level setup writes its own wave sizes, so the zeros come after startGame, and a later
    // level-up overwrites them.
    KravixMainScene::minFoodsPerSpawn = 0;
    KravixMainScene::maxFoodsPerSpawn = 0;
    return game;
}

float PowerUpTest::bladeRadius() const {
    engine::Sprite* blade = game_->getBladeBody();
    if (blade == nullptr || blade->getPhysicsBody() == nullptr) return 0.0f;
    return blade->getPhysicsBody()->getShape().getRadius();
}

void PowerUpTest::touchDown(const engine::Vec2& where) {
    engine::Director::getInstance()->getEventDispatcher().dispatchTouchBegan(1, where);
    runFrames(1);
}

void PowerUpTest::touchUp(const engine::Vec2& where) {
    engine::Director::getInstance()->getEventDispatcher().dispatchTouchEnded(1, where);
    runFrames(1);
}

engine::Texture* PowerUpTest::textureOf(const std::string& picture) {
    return engine::TextureCache::getInstance()->addImage(picture);
}
