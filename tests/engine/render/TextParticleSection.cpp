// Labels and a particle system in the right-hand column of the reference picture.

#include "ReferenceScene.h"

#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace rendertest {

void addLabelSection(engine::Node* root) {
    // A TrueType label with the theme's effects, an Arabic line with numbers (read right to
    // left, the numbers left to right) and a Japanese system-font label, from the top down.
    engine::Label* score =
        engine::Label::createWithTTF("Score 42", "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf", 34);
    score->setColor(engine::Color3B{255, 221, 51});
    score->enableOutline(engine::Color4B{110, 45, 0, 255}, 4);
    score->enableShadow(engine::Color4B{0, 0, 0, 160}, engine::Size{3.0f, -4.0f}, 2);
    score->setPosition(870.0f, 490.0f);
    root->addChild(score);

    engine::Label* arabic = engine::Label::createWithSystemFont("المرحلة 12 من 40", "Noto Sans", 20);
    arabic->setPosition(870.0f, 430.0f);
    root->addChild(arabic);

    engine::Label* japanese = engine::Label::createWithSystemFont("ステージ 3", "Noto Sans", 30);
    japanese->setColor(engine::Color3B{150, 230, 255});
    japanese->setPosition(870.0f, 375.0f);
    root->addChild(japanese);
}

void addParticleSection(engine::Node* root) {
    // A fountain of additive dots under gravity, free particles, from a fixed seed.
    engine::ParticleConfig config;
    config.texture = "plain.png";
    config.blend = engine::BlendMode::Additive;
    config.maxParticles = 40;
    config.emissionRate = 150.0f;
    config.life = 0.6f;
    config.startSize = 14.0f;
    config.endSize = 4.0f;
    config.startColor = engine::Color4F{1.0f, 0.7f, 0.2f, 1.0f};
    config.endColor = engine::Color4F{1.0f, 0.2f, 0.1f, 0.4f};
    config.angle = 90.0f;
    config.angleVar = 35.0f;
    config.speed = 380.0f;
    config.speedVar = 40.0f;
    config.gravity = engine::Vec2{0.0f, -500.0f};
    engine::ParticleSystem* fountain = engine::ParticleSystem::createWithConfig(config);
    fountain->setRandomSeed(2024);
    fountain->setPosition(870.0f, 90.0f);
    root->addChild(fountain);
}

}  // namespace rendertest
