/*
 * Builds a scene with one layer whose squares are placed as fractions of the visible size. Two
 * squares move through endlessly repeated actions, while the marker is moved by touch callbacks.
 * The creation path runs from createScene through create to init, and the background and moving
 * squares are optional: if one can't be created, the rest still appears.
 */
#include "ShowcaseScene.h"

#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/Sequence.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/GradientLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

engine::Scene* ShowcaseScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    // If the layer can't be made, the scene is still returned, only empty.
    if (ShowcaseScene* layer = create()) scene->addChild(layer);
    return scene;
}

ShowcaseScene* ShowcaseScene::create() {
    auto* layer = new ShowcaseScene();
    if (layer->init()) {
        // Hands the layer to the autorelease pool, so the caller gets it without owning it and has
        // to add it to a parent to keep it.
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ShowcaseScene::init() {
    if (!Layer::init()) return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    if (auto* background = engine::GradientLayer::create({40, 20, 90, 255}, {250, 140, 40, 255})) addChild(background, 0);

    if (auto* spinner = engine::ColorLayer::create({90, 200, 90, 255}, 240.0f, 240.0f)) {
        // With the anchor point respected and set to the middle, the position means the square's
        // centre, and the rotation turns about it.
        spinner->setIgnoreAnchorPointForPosition(false);
        spinner->setAnchorPoint({0.5f, 0.5f});
        spinner->setPosition(visible.width * 0.3f, visible.height * 0.5f);
        spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360.0f)));
        addChild(spinner, 1);
    }

    if (auto* slider = engine::ColorLayer::create({230, 60, 60, 255}, 160.0f, 160.0f)) {
        slider->setIgnoreAnchorPointForPosition(false);
        slider->setAnchorPoint({0.5f, 0.5f});
        slider->setPosition(visible.width * 0.55f, visible.height * 0.25f);
        const engine::Vec2 stride{visible.width * 0.3f, 0.0f};
        // The two moves cancel out, so the square doesn't drift over the repeats. At a visible
        // width of 1920 it goes from x = 1056 to 1632 and back, 1.5 seconds each way.
        slider->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(1.5f, stride), engine::MoveBy::create(1.5f, -stride))));
        addChild(slider, 1);
    }

    engine::ColorLayer* marker = engine::ColorLayer::create({255, 255, 255, 200}, 60.0f, 60.0f);
    // The marker is required, unlike the other squares, because the touch callbacks below use its
    // pointer unchecked.
    if (marker == nullptr) return false;
    marker->setIgnoreAnchorPointForPosition(false);
    marker->setAnchorPoint({0.5f, 0.5f});
    marker->setPosition(visible.width * 0.5f, visible.height * 0.75f);
    addChild(marker, 2);

    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [marker](engine::Touch* touch, engine::Event*) {
        marker->setPosition(touch->getLocation());
        // Returning true claims the touch; without it the listener would get no moves for that
        // finger.
        return true;
    };
    listener->onTouchMoved = [marker](engine::Touch* touch, engine::Event*) { marker->setPosition(touch->getLocation()); };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}
