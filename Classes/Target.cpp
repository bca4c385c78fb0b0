/*
 * Builds a flying target from a food record and cuts it in two when told to. `create` runs `init`,
 * which copies the record's values into fields, then has `setupModelSprite` make the picture, its
 * physics box, adornment and spin, and `setupKind` choose the node's tag and particles.
 * `splitTarget` reads the model's motion, hands the halves and the splash to the parent node, and
 * takes the target out of the scene. The halves and the splash are the parent's children, so they
 * outlive the target.
 */
#include "Target.h"

#include <cstring>

#include "KravixRules.h"
#include "LibVantrel/NodeUtil.h"
#include "LibVantrel/Random.h"
#include "LibVantrel/SpriteLoader.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Sprite.h"

namespace {

constexpr float SPIN_PERIOD = 1.2f;
constexpr float MODEL_BOX_SHARE = 0.9f;
constexpr int SPLASH_Z_ORDER = 11;
constexpr int FRAGMENT_Z_ORDER = 15;
constexpr float SPLASH_FADE = 2.5f;
constexpr float FRAGMENT_FADE = 0.5f;
constexpr float SPECIAL_GLOW_SCALE = 3.0f;

// Only `a` may be null: a record without a model picture then matches no kind.
bool same(const char* a, const char* b) { return a != nullptr && std::strcmp(a, b) == 0; }

}  // namespace

Target* Target::create(Food* food) {
    auto* target = new Target();
    if (target->init(food)) {
        target->autorelease();
        return target;
    }
    delete target;
    return nullptr;
}

Target::~Target() = default;

void Target::setScale(float scale) { scale_ = scale; }

bool Target::init(Food* food) {
    if (food == nullptr || !engine::Node::init()) return false;
    // The record is retained before its strings are stored, since the fields below are bare
    // pointers into it. They must be set before `setupModelSprite`, which reads them and is not
    // run again by the setters.
    food_ = food;
    setModel(food->getModel());
    setSplash(food->getSplash());
    setAdornment(food->getAdornment());
    setFragmentA(food->getFragmentA());
    setFragmentB(food->getFragmentB());
    setPBRadius(food->getPBRadius());
    setScale(food->getScale());
    setAdPos(food->getAdPos());
    setupModelSprite();
    return true;
}

void Target::setupModelSprite() {
    engine::Sprite* model = model_ != nullptr ? Vantrel::SpriteLoader::loadSprite(model_) : nullptr;
    // A picture that cannot be loaded still gives a flying (invisible) target, so the wave and
    // the rules of play go on; the sprite loader has said which picture is missing.
    if (model == nullptr) model = engine::Sprite::create();
    model->setScale(scale_);

    const engine::Size& content = model->getContentSize();
    // The box is a little smaller than the picture: 200 points wide at scale 0.5 gives 200 * 0.5 *
    // 0.9 = 90.
    engine::PhysicsBody* body = engine::PhysicsBody::createBox(
        {content.width * scale_ * MODEL_BOX_SHARE, content.height * scale_ * MODEL_BOX_SHARE});
    body->setDynamic(true);
    // Mask 0 matches no category, so targets fly through one another without being pushed. The
    // contact test mask below is separate and decides which contacts are reported.
    body->setCollisionBitmask(0);
    body->setCategoryBitmask(ContactCategories::FOOD_CATEGORY);
    body->setContactTestBitmask(ContactCategories::TARGET_MASK);
    model->setPhysicsBody(body);

    model->setTag(MODEL_TAG);
    addChild(model);

    if (adornment_ != nullptr) {
        if (engine::Sprite* adornment = Vantrel::SpriteLoader::loadSprite(adornment_)) {
            model->addChild(adornment, 1, ADORNMENT_TAG);
            // A child's position is in the model's own unscaled space, so the share is taken of
            // the content size: `adPos_` (0.5, 1) on a 200 by 100 picture gives (100, 100).
            adornment->setPosition(adPos_.x * content.width, adPos_.y * content.height);
        }
    }

    model->setRotation(static_cast<float>(Vantrel::Random::randomInt(0, 360)));
    // Degrees per 1.2 s, not per second; the sign sets the sense, and 0 leaves the target still.
    const int spin = Vantrel::Random::randomInt(-100, 100);
    model->runAction(engine::RepeatForever::create(engine::RotateBy::create(SPIN_PERIOD, static_cast<float>(spin))));

    // Comes last: it looks the adornment up by its tag under the model and reads the model's
    // scale.
    setupKind(model);
}

void Target::setupKind(engine::Sprite* model) {
    // The picture's name decides the kind. A name that matches neither this nor the table below
    // leaves the node's tag as it was.
    if (same(model_, "bum.png")) {
        setTag(BOMB_TAG);
        engine::Node* fuse = model->getChildByTag(ADORNMENT_TAG);
        engine::ParticleSystem* fire = engine::ParticleSystem::create("bombFire.plist");
        if (fuse != nullptr && fire != nullptr) {
            fire->setEmitterMode(engine::EmitterMode::Gravity);
            fire->setPositionType(engine::PositionType::Relative);
            fuse->addChild(fire);
            fire->setPosition(0.6f * fuse->getContentSize().width, 0.4f * fuse->getContentSize().height);
        }
    }
    static constexpr struct {
        const char* picture;
        int tag;
    } specials[] = {{"bonus.png", EXTRA_LIFE_TAG},
                    {"power1.png", BLENDER_TAG},
                    {"power2.png", REFRIGERATOR_TAG},
                    {"power3.png", CLEAVER_TAG},
                    {"power4.png", IMMUNITY_TAG}};
    for (const auto& special : specials) {
        if (!same(model_, special.picture)) continue;
        setTag(special.tag);
        if (engine::ParticleSystem* glow = engine::ParticleSystem::create("pLife.plist")) {
            glow->setPositionType(engine::PositionType::Relative);
            model->addChild(glow);
            glow->setScale(SPECIAL_GLOW_SCALE * model->getScale());
            Vantrel::NodeUtil::placeOnMiddleCenter(glow);
        }
    }
}

engine::Sprite* Target::getModel() const { return static_cast<engine::Sprite*>(getChildByTag(MODEL_TAG)); }

engine::Vec2 Target::getModelPos() const {
    const engine::Sprite* model = getModel();
    return model != nullptr ? model->getPosition() : engine::Vec2{};
}

// The order matters: motion is read while the body exists, the halves need the parent and the
// model, and the removals come last. After them `getModel` gives null, so a second call returns at
// once.
void Target::splitTarget(int direction) {
    engine::Sprite* model = getModel();
    if (model == nullptr) return;
    // The scene may hold the last reference to this target; keep it until the cut is done.
    const engine::RefPtr<Target> self(this);

    const float rotation = model->getRotation();
    engine::PhysicsBody* body = model->getPhysicsBody();
    const engine::Vec2 velocity = body != nullptr ? body->getVelocity() : engine::Vec2{};
    const float mass = body != nullptr ? body->getMass() : 1.0f;
    const engine::Vec2 p = model->getPosition() + getPosition();

    // Each half takes half the mass and starts a tenth of the model's y above or below it: at p =
    // (200, 300) they start at (200, 330) and (200, 270).
    setupFragmentA(KravixRules::fragmentASpin(rotation, direction), KravixRules::fragmentAVelocity(velocity),
                   0.5f * mass, {p.x, 1.1f * p.y});
    setupFragmentB(KravixRules::fragmentBSpin(rotation, direction), KravixRules::fragmentBVelocity(velocity),
                   0.5f * mass, {p.x, 0.9f * p.y});

    engine::Node* scene = getParent();
    if (scene != nullptr && splash_ != nullptr) {
        if (engine::Sprite* splash = Vantrel::SpriteLoader::loadSprite(splash_)) {
            scene->addChild(splash, SPLASH_Z_ORDER);
            splash->setScale(model->getScale());
            splash->setRotation(rotation);
            splash->setPosition(p);
            // The action belongs to the splash, so the raw pointer in the callback is valid when
            // it fires; after 2.5 s the scene drops the splash.
            splash->runAction(engine::Sequence::create(
                engine::FadeOut::create(SPLASH_FADE),
                engine::CallFunc::create([splash] { splash->removeFromParentAndCleanup(true); })));
        }
    }

    model->removeFromParentAndCleanup(true);
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}

void Target::setupFragmentA(float angle, const engine::Vec2& velocity, float mass, const engine::Vec2& position) {
    setupFragment(fragmentA_, angle, velocity, mass, position);
}

void Target::setupFragmentB(float angle, const engine::Vec2& velocity, float mass, const engine::Vec2& position) {
    setupFragment(fragmentB_, angle, velocity, mass, position);
}

void Target::setupFragment(const char* picture, float angle, const engine::Vec2& velocity, float mass,
                           const engine::Vec2& position) {
    engine::Node* scene = getParent();
    const engine::Sprite* model = getModel();
    if (scene == nullptr || model == nullptr) return;
    engine::Sprite* fragment = picture != nullptr ? engine::Sprite::create(picture) : nullptr;
    if (fragment == nullptr) {
        engine::log("Target %s has no picture for a half; it is cut without one", model_ ? model_ : "?");
        return;
    }
    scene->addChild(fragment, FRAGMENT_Z_ORDER);
    fragment->setPosition(position);
    const float s = model->getScale();
    fragment->setScale(s);

    // The circle takes the food's radius times the model's scale: radius 40 at scale 0.5 gives 20.
    engine::PhysicsBody* body = engine::PhysicsBody::createCircle(static_cast<float>(pbRadius_) * s);
    body->setDynamic(true);
    body->setCollisionBitmask(0);
    body->setCategoryBitmask(ContactCategories::FOOD_CATEGORY);
    body->setContactTestBitmask(ContactCategories::FRAGMENT_MASK);
    body->setVelocity(velocity);
    body->setMass(mass);
    fragment->setPhysicsBody(body);

    fragment->runAction(engine::RepeatForever::create(engine::RotateBy::create(SPIN_PERIOD, angle)));
    fragment->runAction(engine::FadeTo::create(FRAGMENT_FADE, 0));
}
