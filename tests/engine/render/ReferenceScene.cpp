/*
 * Lays out the nodes of the reference picture at fixed positions, so that each run gives the
 * renderer the same scene. Each section function creates its nodes and hangs them under the given
 * root, working in design points with y upwards; two points make one pixel of the stored image.
 * The sections are independent of each other, except that child order decides what covers what.
 * The streak alone takes two steps: `addStreakSection` creates it once, then `stepStreakSection`
 * finds it again by tag and moves it before each frame.
 */
#include "ReferenceScene.h"

#include <cmath>

#include "engine/render/ClipRectNode.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/GradientLayer.h"
#include "engine/render/MotionStreak.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/ProgressNode.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

namespace rendertest {
namespace {
// Must stay unique among the root's children, because the lookup by this tag is followed by an
// unchecked cast to a streak.
constexpr int kStreakTag = 7301;

// Places a plain patch by its lower left corner, whereas sprites are placed by their centre: the
// patch at (400, 420) of 80x80 is centred on (440, 460), where the trimmed sprite goes. Order -1
// puts it beneath siblings of order 0, whichever is added first.
engine::ColorLayer* backdrop(engine::Node* root, engine::Rect rect, engine::Color4B color) {
    engine::ColorLayer* layer = engine::ColorLayer::create(color, rect.size.width, rect.size.height);
    layer->setPosition(rect.origin);
    root->addChild(layer, -1);
    return layer;
}
}  // namespace

void addSpriteSection(engine::Node* root) {
    // Top row: a plain frame, the same flipped, a frame stored turned, that one rotated and
    // tinted, a trimmed frame over a patch showing its untrimmed size, and an additive picture.
    engine::Sprite* quad = engine::Sprite::createWithSpriteFrameName("quad.png");
    // The 32-point picture becomes 96 points wide, from x = 22 to 118, which leaves a gap before
    // the flipped copy starting at 132.
    quad->setScale(3.0f);
    quad->setPosition(70.0f, 460.0f);
    root->addChild(quad);

    engine::Sprite* flipped = engine::Sprite::createWithSpriteFrameName("quad.png");
    flipped->setScale(3.0f);
    flipped->setFlippedX(true);
    flipped->setPosition(180.0f, 460.0f);
    root->addChild(flipped);

    engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("arrow.png");
    arrow->setScale(2.0f);
    arrow->setPosition(270.0f, 460.0f);
    root->addChild(arrow);

    engine::Sprite* turned = engine::Sprite::createWithSpriteFrameName("arrow.png");
    turned->setScale(2.0f);
    turned->setRotation(30.0f);
    turned->setColor(engine::Color3B{120, 255, 120});
    turned->setOpacity(180);
    turned->setPosition(350.0f, 460.0f);
    root->addChild(turned);

    backdrop(root, engine::Rect{400.0f, 420.0f, 80.0f, 80.0f}, engine::Color4B{80, 80, 90, 255});
    engine::Sprite* trimmed = engine::Sprite::createWithSpriteFrameName("trimmed.png");
    // At scale 2 the 80-point patch matches a 40x40 untrimmed frame. The stored 20x16 pixels sit
    // at (16, 8) in it, so they must appear from (432, 436) to (472, 468); an ignored trim offset
    // would shift them visibly.
    trimmed->setScale(2.0f);
    trimmed->setPosition(440.0f, 460.0f);
    root->addChild(trimmed);

    backdrop(root, engine::Rect{500.0f, 420.0f, 80.0f, 80.0f}, engine::Color4B{120, 20, 20, 255});
    engine::Sprite* additive = engine::Sprite::create("plain.png");
    additive->setScale(4.0f);
    // Additive blending shows only against a ground that is not black, hence the red patch: its
    // colour remains and the picture's is added to it.
    additive->setBlendMode(engine::BlendMode::Additive);
    additive->setOpacity(160);
    additive->setPosition(540.0f, 460.0f);
    root->addChild(additive);
}

void addNineSliceSection(engine::Node* root) {
    engine::NineSliceSprite* wide = engine::NineSliceSprite::createWithSpriteFrameName("panel.png");
    wide->setScale(2.0f);
    // The content size is given before scaling, so the panel covers 180x100 points. The second
    // panel is stretched mostly in height instead, so both directions of stretching are exercised.
    wide->setContentSize(engine::Size{90.0f, 50.0f});
    wide->setPosition(110.0f, 320.0f);
    root->addChild(wide);

    engine::NineSliceSprite* tall = engine::NineSliceSprite::createWithSpriteFrameName("panel.png");
    tall->setScale(2.0f);
    tall->setContentSize(engine::Size{30.0f, 70.0f});
    tall->setOpacity(200);
    tall->setPosition(250.0f, 320.0f);
    root->addChild(tall);
}

void addGradientSection(engine::Node* root) {
    // The loading screen's colours, top to bottom, and a diagonal one with fading alpha.
    engine::GradientLayer* vertical =
        engine::GradientLayer::create(engine::Color4B{46, 187, 209, 200}, engine::Color4B{255, 255, 255, 255});
    vertical->setContentSize(engine::Size{160.0f, 140.0f});
    vertical->setPosition(310.0f, 250.0f);
    root->addChild(vertical);

    engine::GradientLayer* diagonal = engine::GradientLayer::create(
        engine::Color4B{255, 0, 80, 255}, engine::Color4B{0, 40, 255, 60}, engine::Vec2{1.0f, 1.0f});
    // Alpha runs from 255 to 60 along with the colour, so the clear colour shows through
    // increasingly towards the far corner.
    diagonal->setContentSize(engine::Size{140.0f, 140.0f});
    diagonal->setPosition(500.0f, 250.0f);
    root->addChild(diagonal);
}

void addProgressSection(engine::Node* root) {
    // A bar growing from the left over its dimmed empty self, and two radial sweeps.
    engine::Sprite* empty = engine::Sprite::createWithSpriteFrameName("bar.png");
    empty->setScale(3.0f);
    empty->setOpacity(70);
    // Frame, scale and position must equal those of the bar below, or the filled part would not
    // line up. Being added first at the same order, this copy lies underneath.
    empty->setPosition(120.0f, 190.0f);
    root->addChild(empty);

    engine::ProgressNode* bar = engine::ProgressNode::create(engine::Sprite::createWithSpriteFrameName("bar.png"));
    bar->setType(engine::ProgressType::Bar);
    bar->setMidpoint(engine::Vec2{0.0f, 0.5f});
    bar->setBarChangeRate(engine::Vec2{1.0f, 0.0f});
    // The scaled bar is 180 points wide from x = 30, so the fill is 108 points and ends at x =
    // 138.
    bar->setPercentage(60.0f);
    bar->setScale(3.0f);
    bar->setPosition(120.0f, 190.0f);
    root->addChild(bar);

    engine::ProgressNode* clockwise =
        engine::ProgressNode::create(engine::Sprite::createWithSpriteFrameName("dial.png"));
    // No type is set, so the node keeps its default radial sweep: 35 % is 126 degrees clockwise
    // from twelve.
    clockwise->setPercentage(35.0f);
    clockwise->setScale(3.0f);
    clockwise->setPosition(70.0f, 80.0f);
    root->addChild(clockwise);

    engine::ProgressNode* reversed =
        engine::ProgressNode::create(engine::Sprite::createWithSpriteFrameName("dial.png"));
    reversed->setReverseDirection(true);
    // Sweeps 288 degrees the other way, leaving a gap of 72 degrees just clockwise of twelve.
    reversed->setPercentage(80.0f);
    reversed->setScale(3.0f);
    reversed->setPosition(180.0f, 80.0f);
    root->addChild(reversed);
}

void addClipSection(engine::Node* root) {
    // A rotated picture larger than its window, and a nested window that only partly overlaps
    // the outer one: only the overlap shows the second picture.
    engine::ClipRectNode* window = engine::ClipRectNode::create(engine::Size{150.0f, 110.0f});
    window->setPosition(470.0f, 40.0f);
    root->addChild(window);
    // Children use the window's own coordinates, so this patch starts at the origin and fills the
    // window exactly, making its edges visible.
    backdrop(window, engine::Rect{0.0f, 0.0f, 150.0f, 110.0f}, engine::Color4B{50, 60, 50, 255});

    engine::Sprite* big = engine::Sprite::createWithSpriteFrameName("quad.png");
    // The picture grows to 160 points about (40, 55), so it runs past the window's left, top and
    // bottom edges and must be cut there.
    big->setScale(5.0f);
    big->setRotation(20.0f);
    big->setPosition(40.0f, 55.0f);
    window->addChild(big);

    engine::ClipRectNode* inner = engine::ClipRectNode::create(engine::Size{100.0f, 60.0f});
    // Spans (100, 70) to (200, 130) inside a window that ends at (150, 110), so only 50x40 points
    // of it may show. A renderer that replaced the outer clip instead of intersecting the two
    // would draw beyond that.
    inner->setPosition(100.0f, 70.0f);
    window->addChild(inner, 1);
    engine::Sprite* dial = engine::Sprite::createWithSpriteFrameName("dial.png");
    dial->setScale(4.0f);
    dial->setPosition(30.0f, 20.0f);
    inner->addChild(dial);
}

void addStreakSection(engine::Node* root) {
    engine::MotionStreak* streak =
        engine::MotionStreak::create(0.2f, 12.0f, 28.0f, engine::Color3B{255, 220, 120},
                                     engine::TextureCache::getInstance()->addImage("streak.png"));
    streak->setTag(kStreakTag);
    root->addChild(streak, 2);
}

void stepStreakSection(engine::Node* root, int frame) {
    // Needs `addStreakSection` to have run on the same root, since the result of the lookup is
    // used without a check.
    auto* streak = static_cast<engine::MotionStreak*>(root->getChildByTag(kStreakTag));
    // A swipe along a wave from left to right; the oldest points have faded out by the end.
    const float x = 260.0f + static_cast<float>(frame) * 14.0f;
    // The position depends on the frame number alone, never on a clock, so runs repeat. Frames 0
    // to 13 take x from 260 to 442 while y stays between 70 and 150.
    const float y = 110.0f + 40.0f * std::sin(static_cast<float>(frame) * 0.6f);
    streak->setPosition(x, y);
}

}  // namespace rendertest
