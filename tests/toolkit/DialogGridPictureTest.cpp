#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GridTestSupport.h"
#include "LibVantrel/Dialog.h"
#include "LibVantrel/MultiColumnTableView.h"
#include "LibVantrel/NodeUtil.h"
#include "SoftwareSurface.h"
#include "ToolkitFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

using Grid = Vantrel::MultiColumnTableView;

namespace {

// Drawn at half the design size: 960 x 540 pixels for 1920 x 1080 points.
constexpr int PIXEL_WIDTH = 960;
constexpr int PIXEL_HEIGHT = 540;
const engine::Color4B CLEAR{20, 20, 30, 255};

class DialogGridPicture : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        engine::FileUtils::getInstance()->setSearchPaths({std::string(GRUBBIT_TEST_FIXTURES) + "/toolkit/dialog/",
                                                          std::string(GRUBBIT_RESOURCE_DIR) + "/ttf/",
                                                          std::string(GRUBBIT_RESOURCE_DIR) + "/audio/"});
        auto owned = std::make_unique<testsupport::SoftwareSurface>(PIXEL_WIDTH, PIXEL_HEIGHT);
        surface = owned.get();
        engine::Director* director = engine::Director::getInstance();
        director->setSurface(std::move(owned));
        director->setClearColor(CLEAR);
        scene = engine::Scene::create();
        director->runWithScene(scene);
        runFrames(1);
    }

    /// The pixel showing the world point `p` (points, y up).
    engine::Color4B pixelAtPoint(engine::Vec2 p) const {
        return surface->pixelAt(static_cast<int>(p.x * 0.5f), PIXEL_HEIGHT - 1 - static_cast<int>(p.y * 0.5f));
    }

    testsupport::SoftwareSurface* surface = nullptr;
    engine::Scene* scene = nullptr;
};

}  // namespace

TEST_F(DialogGridPicture, GridDrawsOnlyInsideItsRectangle) {
    GridSource source(9);
    Grid* grid = Grid::create(&source, &source, {300, 200}, 3, Grid::VERTICAL, Grid::TOP_TO_BOTTOM);
    grid->setPosition({100, 100});
    scene->addChild(grid);
    grid->reloadData();
    runFrames(1);

    // Row 1 shows at the top of the view; row 3 lies below the view and is clipped away.
    EXPECT_EQ(pixelAtPoint({150, 250}), GridSource::colorOf(0));
    EXPECT_EQ(pixelAtPoint({350, 250}), GridSource::colorOf(2));
    EXPECT_EQ(pixelAtPoint({150, 150}), GridSource::colorOf(3));
    EXPECT_EQ(pixelAtPoint({150, 50}), CLEAR);
    EXPECT_EQ(pixelAtPoint({350, 50}), CLEAR);

    // Scrolled to its end, the last row shows and the first is clipped at the top.
    grid->getContainer()->setPosition(grid->getOffsetWhenAtBottom());
    runFrames(1);
    EXPECT_EQ(pixelAtPoint({150, 150}), GridSource::colorOf(6));
    EXPECT_EQ(pixelAtPoint({150, 350}), CLEAR);
}

// Writes the picture of a dialog holding a scrolling grid, as the other-games dialog shows it,
// to the build directory for a look by eye, and checks its main regions.
TEST_F(DialogGridPicture, DialogWithAScrollingGrid) {
    engine::ColorLayer* background = engine::ColorLayer::create({60, 120, 70, 255});
    scene->addChild(background);

    Vantrel::Dialog* dialog = Vantrel::Dialog::create("frame.png");
    ASSERT_NE(dialog, nullptr);
    dialog->setScale(Vantrel::NodeUtil::scaleWhenFittingPercentOfScreenWidth(dialog, 0.5f));

    engine::Label* title = engine::Label::createWithTTF("More games", "Lato-Bold.ttf", 48.0f);
    title->setColor({110, 50, 10});
    dialog->addChild(title);
    title->setAnchorPoint({0.5f, 0.5f});
    const engine::Size titleMargin{0.0f, 30.0f};
    Vantrel::NodeUtil::placeOnTopCenter(title, &titleMargin);

    // Ten cells in four columns: three rows of 120 points behind a 270-point window, so the
    // third row is cut by the grid's clip.
    GridSource source(10);
    Grid* grid = Grid::create(&source, &source, {480, 270}, 4, Grid::VERTICAL, Grid::TOP_TO_BOTTOM);
    dialog->addChild(grid);
    const engine::Size gridMargin{60.0f, 50.0f};
    Vantrel::NodeUtil::placeOnBottomLeft(grid, &gridMargin);
    grid->reloadData();

    dialog->addCloseButton("close.png", {1.0f, 1.0f});
    dialog->show(nullptr);
    runFrames(70);

    const std::string path = std::string(GRUBBIT_BINARY_DIR) + "/toolkit-dialog-grid.png";
    ASSERT_TRUE(engine::saveRenderedPng(*engine::Director::getInstance()->getRenderer(), path));

    // The overlay dims the background around the dialog.
    const engine::Color4B dimmed = pixelAtPoint({40, 40});
    EXPECT_LT(dimmed.g, 120);
    // The first cell sits at the top-left of the grid window; the window's lower edge cuts the
    // third row, and below it the dialog's own picture shows.
    const engine::Rect view = grid->getViewRect();
    EXPECT_EQ(pixelAtPoint({view.getMinX() + 20, view.getMaxY() - 20}), GridSource::colorOf(0));
    EXPECT_EQ(pixelAtPoint({view.getMinX() + 20, view.getMinY() + 10}), GridSource::colorOf(8));
    EXPECT_EQ(pixelAtPoint({view.getMinX() + 20, view.getMinY() - 10}), engine::Color4B(255, 214, 120, 255));
}
