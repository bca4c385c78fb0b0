#pragma once

#include "ContactCategories.h"
#include "Food/Food.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

/// One thrown thing on the game screen, made from a `Food` record: a plain food, the bomb, the
/// extra life or a power-up. The node itself sits at the scene origin and never moves; its child
/// with tag `MODEL_TAG` is the flying picture with the physics box. The node's tag is the kind.
/// It keeps its food record alive, since the picture names it uses are the record's own.
/// Main thread only.
class Target : public engine::Node {
public:
    static constexpr int MODEL_TAG = 87391839;
    static constexpr int ADORNMENT_TAG = 24;
    static constexpr int BOMB_TAG = 666;
    static constexpr int EXTRA_LIFE_TAG = 42;
    static constexpr int BLENDER_TAG = 96;
    static constexpr int REFRIGERATOR_TAG = -273;
    static constexpr int CLEAVER_TAG = 4;
    static constexpr int IMMUNITY_TAG = 133;
    /// A whole target's and a half's identities, from the game's one table of them.
    static constexpr unsigned TARGET_MASK = ContactCategories::TARGET_MASK;
    static constexpr unsigned FRAGMENT_MASK = ContactCategories::FRAGMENT_MASK;
    static constexpr unsigned FOOD_CATEGORY = ContactCategories::FOOD_CATEGORY;

    /// Autoreleased; null when `food` is null.
    static Target* create(Food* food);
    ~Target() override;

    /// Records the food's scale for the model and the halves; the node itself is not scaled.
    void setScale(float scale) override;
    using engine::Node::init;
    using engine::Node::setScale;
    virtual bool init(Food* food);

    void setupModelSprite();
    /// Cuts the target in two halves and a splash and removes it from the scene. `direction` is
    /// +1 when the blade was left of the model, -1 otherwise.
    void splitTarget(int direction);
    void setupFragmentA(float angle, const engine::Vec2& velocity, float mass, const engine::Vec2& position);
    void setupFragmentB(float angle, const engine::Vec2& velocity, float mass, const engine::Vec2& position);

    /// The model sprite (child with `MODEL_TAG`), or null once the target was cut.
    engine::Sprite* getModel() const;
    /// The model's position, which is its scene position since the target stays at the origin.
    engine::Vec2 getModelPos() const;

    void setModel(const char* model) { model_ = model; }
    void setSplash(const char* splash) { splash_ = splash; }
    void setAdornment(const char* adornment) { adornment_ = adornment; }
    void setFragmentA(const char* fragment) { fragmentA_ = fragment; }
    void setFragmentB(const char* fragment) { fragmentB_ = fragment; }
    void setPBRadius(int radius) { pbRadius_ = radius; }
    void setAdPos(const engine::Vec2& position) { adPos_ = position; }
    float getFoodScale() const { return scale_; }

private:
    Target() = default;
    void setupFragment(const char* picture, float angle, const engine::Vec2& velocity, float mass,
                       const engine::Vec2& position);
    void setupKind(engine::Sprite* model);

    // Borrowed from the food record, which `food_` keeps alive.
    const char* splash_ = nullptr;
    const char* model_ = nullptr;
    const char* adornment_ = nullptr;
    const char* fragmentA_ = nullptr;
    const char* fragmentB_ = nullptr;
    float scale_ = 0.0f;
    engine::Vec2 adPos_;
    int pbRadius_ = 0;
    engine::RefPtr<Food> food_;
};
