/*
 * Plays touch gestures on a menu and checks which callbacks run and what state is left. The
 * fixture puts a menu in a layer of a running scene; `down`, `move` and `up` send stages of one
 * touch, id 1, through the director's dispatcher, so listener order and hit testing take part.
 * Items from `addItem` append their name to `fired`, which tests compare with the expected firings
 * in order. A press has to come before the moves and release that belong to it. The picture tests
 * use the same fixture for items that show, adopt and fade child nodes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ErrorLogCheck.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/menu/MenuItemImage.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Menu;
using engine::MenuItem;
using engine::Node;
using engine::Vec2;

/// A running scene with a layer and a full-screen menu in it, at the origin.
class MenuTouches : public testsupport::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        menu = Menu::create();
        layer->addChild(menu);
        engine::Director::getInstance()->runWithScene(scene);
    }

    /// A 200 x 100 item centred on `centre` that counts its firings under `name`.
    MenuItem* addItem(const std::string& name, Vec2 centre, int z = 0) {
        // The lambda copies `name`, since it runs later, during `up`, when the argument is gone.
        MenuItem* item = MenuItem::create([this, name](engine::Ref*) { fired.push_back(name); });
        item->setContentSize({200, 100});
        item->setPosition(centre);
        menu->addChild(item, z);
        return item;
    }

    engine::EventDispatcher& dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    void down(Vec2 at) { dispatcher().dispatchTouchBegan(1, at); }
    void move(Vec2 to) { dispatcher().dispatchTouchMoved(1, to); }
    void up(Vec2 at) { dispatcher().dispatchTouchEnded(1, at); }

    // Plain pointers that own nothing: the scene tree keeps the nodes alive, so a node taken out
    // of it needs a RefPtr if it is used again.
    engine::Scene* scene = nullptr;
    engine::Layer* layer = nullptr;
    Menu* menu = nullptr;
    std::vector<std::string> fired;
};

// A 200 x 100 item centred on `on` spans x 400 to 600 and y 450 to 550. `nearEdge` is therefore
// still inside it, while `off` is 300 units beyond its right edge.
constexpr Vec2 on{500, 500};
constexpr Vec2 nearEdge{590, 540};
constexpr Vec2 off{900, 500};

// For each case `prepare` sets the state before the finger goes down, then `gesture` plays the
// touches. Whether or not the item fires, it must end up unselected and the menu without a pressed
// item, so a broken-off gesture leaves nothing behind for the next touch.
TEST_F(MenuTouches, GesturesAndStates) {
    struct Case {
        const char* name;
        std::function<void(MenuTouches&, MenuItem&)> prepare;
        std::function<void(MenuTouches&, MenuItem&)> gesture;
        bool fires;
    };
    const auto nothing = [](MenuTouches&, MenuItem&) {};
    const auto tap = [](MenuTouches& t, MenuItem&) {
        t.down(on);
        t.up(on);
    };
    const Case cases[] = {
        {"press and release inside", nothing, tap, true},
        {"release elsewhere inside the item", nothing,
         [](MenuTouches& t, MenuItem&) {
             t.down(on);
             t.move(nearEdge);
             t.up(nearEdge);
         },
         true},
        {"press, drag out, release outside", nothing,
         [](MenuTouches& t, MenuItem&) {
             t.down(on);
             t.move(off);
             t.up(off);
         },
         false},
        {"drag out and back, release inside", nothing,
         [](MenuTouches& t, MenuItem&) {
             t.down(on);
             t.move(off);
             t.move(on);
             t.up(on);
         },
         true},
        {"press beside the item, slide onto it", nothing,
         [](MenuTouches& t, MenuItem&) {
             t.down(off);
             t.move(on);
             t.up(on);
         },
         false},
        {"touch cancelled", nothing,
         [](MenuTouches& t, MenuItem&) {
             t.down(on);
             t.dispatcher().dispatchTouchCancelled(1, on);
             t.up(on);
         },
         false},
        {"disabled item", [](MenuTouches&, MenuItem& item) { item.setEnabled(false); }, tap, false},
        {"invisible item", [](MenuTouches&, MenuItem& item) { item.setVisible(false); }, tap, false},
        {"disabled menu", [](MenuTouches& t, MenuItem&) { t.menu->setEnabled(false); }, tap, false},
        {"menu inside a hidden layer", [](MenuTouches& t, MenuItem&) { t.layer->setVisible(false); }, tap, false},
        {"item disabled while pressed", nothing,
         [](MenuTouches& t, MenuItem& item) {
             t.down(on);
             item.setEnabled(false);
             t.up(on);
         },
         false},
        {"menu disabled while pressed", nothing,
         [](MenuTouches& t, MenuItem&) {
             t.down(on);
             t.menu->setEnabled(false);
             t.up(on);
         },
         false},
        {"item removed while pressed", nothing,
         [](MenuTouches& t, MenuItem& item) {
             t.down(on);
             item.removeFromParent();
             t.up(on);
         },
         false},
        {"item without callback", [](MenuTouches&, MenuItem& item) { item.setCallback({}); }, tap, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one menu and layer, and some disable the menu or hide the layer; without
        // this reset they would decide later results.
        fired.clear();
        menu->setEnabled(true);
        layer->setVisible(true);
        // The reference keeps the item alive in the case that removes it while pressed, as the
        // checks below still read it.
        engine::RefPtr<MenuItem> item = addItem("item", on);
        c.prepare(*this, *item);
        c.gesture(*this, *item);
        EXPECT_EQ(fired.size(), c.fires ? 1u : 0u);
        EXPECT_FALSE(item->isSelected());
        EXPECT_EQ(menu->getPressedItem(), nullptr);
        item->removeFromParent();
    }
}

// Moving to (900, 900) leaves the item and deselects it; (520, 480) is inside again and reselects
// it. Though selected twice, it fires once, at the release.
TEST_F(MenuTouches, PressedStateFollowsTheFinger) {
    MenuItem* item = addItem("item", {500, 500});
    down({500, 500});
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(menu->getPressedItem(), item);
    move({900, 900});
    EXPECT_FALSE(item->isSelected());
    move({520, 480});
    EXPECT_TRUE(item->isSelected());
    up({520, 480});
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(fired, (std::vector<std::string>{"item"}));
}

TEST_F(MenuTouches, TopmostItemWins) {
    // `below` covers x 400 to 600 and y 450 to 550, `above` covers x 450 to 650 and y 470 to 570.
    // The point (540, 510) lies in both, so order decides; (420, 460) lies in `below` alone. At
    // equal z-order the item added later is on top.
    MenuItem* below = addItem("below", {500, 500});
    addItem("above", {550, 520});
    down({540, 510});
    up({540, 510});
    // A higher z-order puts the first one on top.
    below->setLocalZOrder(5);
    down({540, 510});
    up({540, 510});
    // Where only one lies, that one fires whatever the order.
    down({420, 460});
    up({420, 460});
    EXPECT_EQ(fired, (std::vector<std::string>{"above", "below", "below"}));
}

TEST_F(MenuTouches, InvisibleOrDisabledTopItemLetsTheOneBelowFire) {
    addItem("below", {500, 500});
    MenuItem* above = addItem("above", {500, 500});
    above->setEnabled(false);
    down({500, 500});
    up({500, 500});
    // Enabled again before it is hidden, so that the second tap depends on visibility alone.
    above->setEnabled(true);
    above->setVisible(false);
    down({500, 500});
    up({500, 500});
    EXPECT_EQ(fired, (std::vector<std::string>{"below", "below"}));
}

TEST_F(MenuTouches, ClaimedTouchesAreSwallowedOthersPassThrough) {
    addItem("item", {500, 500});
    int below = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // `below` counts touches that get past the menu: the tap on the item leaves it at 0, the one
    // at (1500, 900) misses the item and raises it to 1.
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    // The scene is drawn beneath the menu, so its listener comes after.
    dispatcher().addEventListenerWithSceneGraphPriority(listener, scene);
    down({500, 500});
    up({500, 500});
    EXPECT_EQ(below, 0);
    down({1500, 900});
    up({1500, 900});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(MenuTouches, HitTestFollowsScaleAndRotation) {
    // Unrotated, the item would miss (500, 580) and contain (580, 500). After the quarter turn it
    // spans x 450 to 550 and y 400 to 600, so the results swap and the two taps give one firing.
    MenuItem* item = addItem("item", {500, 500});
    item->setRotation(90);  // now 100 wide and 200 tall
    down({500, 580});
    up({500, 580});
    down({580, 500});
    up({580, 500});
    EXPECT_EQ(fired.size(), 1u);
    item->setRotation(0);
    // At scale 0 the item has no area and its transform has no inverse, so even a tap on its
    // centre must not fire.
    item->setScale(0);  // folded away, as the settings buttons are
    down({500, 500});
    up({500, 500});
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(MenuTouches, CallbackMayRemoveTheMenu) {
    // This runs while the menu is still handling the release, so the menu and the item have to
    // last until the callback has returned.
    MenuItem* item = MenuItem::create([this](engine::Ref* sender) {
        fired.emplace_back("close");
        EXPECT_NE(sender, nullptr);
        menu->removeFromParent();  // the last reference to the menu and the item
    });
    item->setContentSize({100, 100});
    item->setPosition({300, 300});
    menu->addChild(item);
    down({300, 300});
    up({300, 300});
    // Releases what was still waiting in the pool, so the second tap arrives after the menu is
    // gone. `menu` must not be used from here on.
    drainPool();
    down({300, 300});
    up({300, 300});
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(MenuTouches, MenuOutOfTheSceneTakesNoTouches) {
    // Keeps the menu alive between its removal and the `addChild` below. The one firing comes from
    // the tap after it is back.
    engine::RefPtr<Menu> kept = menu;
    addItem("item", {500, 500});
    menu->removeFromParent();
    down({500, 500});
    up({500, 500});
    layer->addChild(menu);
    down({500, 500});
    up({500, 500});
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(MenuTouches, MenuHonoursItsAnchorWhenAsked) {
    // As a dialog does: the menu covers its parent from the bottom-left corner.
    menu->setIgnoreAnchorPointForPosition(false);
    menu->setContentSize({400, 300});
    menu->setAnchorPoint({0, 0});
    // The menu's corner lies at (1000, 100) and the item's centre at (200, 150) within the menu,
    // so the item is centred on (1200, 250) in the scene, where the tap goes.
    menu->setPosition({1000, 100});
    addItem("item", {200, 150});
    down({1200, 250});
    up({1200, 250});
    EXPECT_EQ(fired.size(), 1u);
}

/// Picture nodes of a given size that need no texture.
Node* picture(float width, float height) {
    Node* node = Node::create();
    node->setContentSize({width, height});
    // Differs from the (0, 0) anchor an item gives its normal picture, so a test can see the
    // change.
    node->setAnchorPoint({0.5f, 0.5f});
    return node;
}

using MenuItemPictures = MenuTouches;

TEST_F(MenuItemPictures, ThePictureShownFollowsTheState) {
    Node* normal = picture(120, 60);
    Node* pressed = picture(120, 60);
    Node* disabled = picture(120, 60);
    auto* item =
        engine::MenuItemSprite::create(normal, pressed, disabled, [this](engine::Ref*) { fired.emplace_back("x"); });
    ASSERT_NE(item, nullptr);
    item->setPosition({500, 500});
    menu->addChild(item);
    EXPECT_EQ(item->getContentSize(), (engine::Size{120, 60}));
    EXPECT_EQ(normal->getPosition(), (Vec2{0, 0}));
    EXPECT_EQ(normal->getAnchorPoint(), (Vec2{0, 0}));

    // One letter for each picture, a dash when hidden: a single comparison also shows that the
    // other two are not visible.
    const auto shown = [&] {
        std::string s;
        s += normal->isVisible() ? "N" : "-";
        s += pressed->isVisible() ? "S" : "-";
        s += disabled->isVisible() ? "D" : "-";
        return s;
    };
    EXPECT_EQ(shown(), "N--");
    down({500, 500});
    EXPECT_EQ(shown(), "-S-");
    move({900, 900});
    EXPECT_EQ(shown(), "N--");
    up({900, 900});
    item->setEnabled(false);
    EXPECT_EQ(shown(), "--D");
    item->setEnabled(true);
    EXPECT_EQ(shown(), "N--");
}

TEST_F(MenuItemPictures, OnePictureForBothStatesAndReplacingIt) {
    Node* only = picture(80, 80);
    // A node can have one parent, and a normal picture is hidden during a press if there is a
    // selected one. The same node passed twice therefore counts as the normal picture alone and
    // stays visible while pressed.
    auto* item = engine::MenuItemSprite::create(only, only);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    item->setPosition({300, 300});
    menu->addChild(item);
    down({300, 300});
    EXPECT_TRUE(only->isVisible());
    up({300, 300});

    Node* other = picture(100, 40);
    item->setNormalImage(other);
    EXPECT_EQ(only->getParent(), nullptr);
    EXPECT_EQ(other->getParent(), item);
    EXPECT_EQ(item->getContentSize(), (engine::Size{100, 40}));
}

TEST_F(MenuItemPictures, RefusedPictures) {
    testsupport::expectErrorLog("MenuItemSprite: no normal picture");
    testsupport::expectErrorLog("MenuItemSprite: the normal picture already has a parent");
    testsupport::expectErrorLog("TextureCache: cannot find the picture \"no-such-picture.png\"");
    testsupport::expectErrorLog("MenuItemImage: cannot load the normal picture \"no-such-picture.png\"");
    testsupport::LogCapture log;
    EXPECT_EQ(engine::MenuItemSprite::create(nullptr, nullptr), nullptr);
    Node* taken = picture(10, 10);
    layer->addChild(taken);
    EXPECT_EQ(engine::MenuItemSprite::create(taken, nullptr), nullptr);
    EXPECT_EQ(engine::MenuItemImage::create("no-such-picture.png", ""), nullptr);
    EXPECT_TRUE(log.containsSubstring("no-such-picture.png"));
}

TEST_F(MenuItemPictures, ItemFromPictureFiles) {
    const std::string file = std::string(GRUBBIT_TEST_FIXTURES) + "/render/plain.png";
    auto* item = engine::MenuItemImage::create(file, file);
    ASSERT_NE(item, nullptr);
    EXPECT_GT(item->getContentSize().width, 0.0f);
    EXPECT_EQ(item->getSelectedImage(), nullptr);
    item->setNormalImageFile(file);
    EXPECT_NE(item->getNormalImage(), nullptr);
    // The cache is a singleton and would otherwise carry the loaded texture into later tests.
    engine::TextureCache::destroyInstance();
}

TEST_F(MenuItemPictures, FadingTheItemFadesItsPictures) {
    Node* normal = picture(50, 50);
    auto* item = engine::MenuItemSprite::create(normal, nullptr);
    menu->addChild(item);
    // Displayed opacity combines a node's own value with its ancestors'. The item at 0 hides the
    // picture; with the item back at 255, the menu's 128 reaches the picture two levels down.
    item->setOpacity(0);
    EXPECT_EQ(normal->getDisplayedOpacity(), 0);
    item->setOpacity(255);
    menu->setOpacity(128);
    EXPECT_EQ(normal->getDisplayedOpacity(), 128);
}

}  // namespace
