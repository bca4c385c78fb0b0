/*
 * Checks how the director turns a surface size in pixels into a visible area in points and a
 * centred viewport with bars. The fixture fixes the height at 1080 points and sets a width range;
 * the tests then feed in sizes through the fallback pixel size or a surface that can change
 * mid-test. Visible width is the pixel aspect times 1080, held to the range.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// The game's range: 4:3 (1440 points wide) to 20:9 (2400 points wide), 1080 points high.
class Viewport : public testsupport::EngineTest {
protected:
    void SetUp() override {
        testsupport::EngineTest::SetUp();
        director = engine::Director::getInstance();
        director->setDesignResolutionSize(1920.0f, 1080.0f, engine::ResolutionPolicy::FixedHeight);
        director->setVisibleWidthRange(1440.0f, 2400.0f);
    }
    void TearDown() override {
        // A range of 0 to 0 switches the width limits off. The director is shared, so a range left
        // in place would reach later tests.
        director->setVisibleWidthRange(0.0f, 0.0f);
        director->setFallbackPixelSize({1920.0f, 1080.0f});
        testsupport::EngineTest::TearDown();
    }
    engine::Director* director = nullptr;
};

struct ShapeCase {
    float pixelWidth;
    float pixelHeight;
    float visibleWidth;
    engine::Rect viewport;  // pixels, origin top-left
};

// Worked portrait case: 1080 / 1920 * 1080 gives 607.5 points, which is raised to 1440. The scale
// is then 1080 / 1440 = 0.75, the view is 810 pixels high, and (1920 - 810) / 2 = 555 pixels
// remain above it.
TEST_F(Viewport, EveryShapeShowsTheWholeViewWithBarsOutsideTheRange) {
    const ShapeCase cases[] = {
        {1920, 1080, 1920, {0, 0, 1920, 1080}},   // 16:9 fills the window
        {1440, 1080, 1440, {0, 0, 1440, 1080}},   // 4:3 exactly
        {2400, 1080, 2400, {0, 0, 2400, 1080}},   // 20:9 exactly
        {1080, 1920, 1440, {0, 555, 1080, 810}},  // portrait: 4:3 letterboxed
        {2560, 800, 2400, {391, 0, 1778, 800}},   // 3.2:1: 20:9 pillarboxed
        {1000, 1000, 1440, {0, 125, 1000, 750}},  // square
        {960, 640, 1620, {0, 0, 960, 640}},       // 3:2 within the range
    };
    for (const ShapeCase& c : cases) {
        director->setFallbackPixelSize({c.pixelWidth, c.pixelHeight});
        const std::string shape = std::to_string(int(c.pixelWidth)) + "x" + std::to_string(int(c.pixelHeight));
        EXPECT_FLOAT_EQ(director->getVisibleSize().width, c.visibleWidth) << shape;
        EXPECT_FLOAT_EQ(director->getVisibleSize().height, 1080.0f) << shape;
        EXPECT_EQ(director->getViewportInPixels(), c.viewport) << shape;
        // The view's corners are the visible area's corners; the bars lie outside it.
        const engine::Rect& v = c.viewport;
        const engine::Vec2 topLeft = director->convertToPoints(v.getMinX(), v.getMinY());
        const engine::Vec2 bottomRight = director->convertToPoints(v.getMaxX(), v.getMaxY());
        EXPECT_NEAR(topLeft.x, 0.0f, 0.01f) << shape;
        EXPECT_NEAR(topLeft.y, 1080.0f, 0.01f) << shape;
        // The viewport is in whole pixels, so the far corner can be slightly off: 2560x800 calls
        // for 1777.78 pixels of width and gets 1778, about 0.3 points more.
        EXPECT_NEAR(bottomRight.x, c.visibleWidth, 1.5f) << shape;
        EXPECT_NEAR(bottomRight.y, 0.0f, 1.5f) << shape;
        EXPECT_TRUE(director->isPixelInView(v.getMidX(), v.getMidY())) << shape;
        EXPECT_FALSE(director->isPixelInView(v.getMinX() - 1.0f, v.getMidY())) << shape;
        EXPECT_FALSE(director->isPixelInView(v.getMidX(), v.getMaxY() + 0.5f)) << shape;
        EXPECT_FLOAT_EQ(director->getContentScaleFactor(), v.size.height / 1080.0f) << shape;
    }
}

TEST_F(Viewport, WithoutARangeTheViewAlwaysFillsTheSurface) {
    director->setVisibleWidthRange(0.0f, 0.0f);
    director->setFallbackPixelSize({1080.0f, 1920.0f});
    // With no lower limit the 607.5 points stand, and no bars are needed.
    EXPECT_FLOAT_EQ(director->getVisibleSize().width, 607.5f);
    EXPECT_EQ(director->getViewportInPixels(), engine::Rect(0, 0, 1080, 1920));
}

// A scene keeps the shape it was laid out for when the window changes under it (a fullscreen
// switch): it is shown whole with bars, and the next scene takes the new shape.
class ResizingSurface : public engine::Surface {
public:
    // Keeps a pointer to the test's own size, so writing to that variable acts as a window resize.
    // The variable must outlive the surface.
    explicit ResizingSurface(engine::Size* pixels) : pixels_(pixels) {}
    engine::Size getPixelSize() const override { return *pixels_; }
    SDL_Renderer* getSdlRenderer() override { return nullptr; }
    void present() override {}
    void setTitle(const std::string& title) override { title_ = title; }
    const std::string& getTitle() const override { return title_; }

private:
    engine::Size* pixels_;
    std::string title_;
};

TEST_F(Viewport, ARunningSceneKeepsItsShapeWhenTheSurfaceChangesAndTheNextSceneTakesTheNewOne) {
    engine::Size pixels{1920.0f, 1080.0f};
    director->setSurface(std::make_unique<ResizingSurface>(&pixels));
    director->runWithScene(engine::Scene::create());
    EXPECT_FLOAT_EQ(director->getVisibleSize().width, 1920.0f);

    pixels = {1600.0f, 1200.0f};  // a 4:3 screen in fullscreen
    EXPECT_FLOAT_EQ(director->getVisibleSize().width, 1920.0f);
    EXPECT_TRUE(director->isPixelInView(800.0f, 600.0f));
    EXPECT_FALSE(director->isPixelInView(800.0f, 100.0f));
    // 1920 points across 1600 pixels is a scale of 0.8333, so 1080 points take 900 pixels and
    // leave (1200 - 900) / 2 = 150 above. That is why y = 100 lies in a bar.
    EXPECT_EQ(director->getViewportInPixels(), engine::Rect(0, 150, 1600, 900));
    const engine::Vec2 centre = director->convertToPoints(800.0f, 600.0f);
    EXPECT_NEAR(centre.x, 960.0f, 0.01f);
    EXPECT_NEAR(centre.y, 540.0f, 0.01f);

    // Passing a function lets the scene be made after the old shape is given up, so it gets 1600 /
    // 1200 * 1080 = 1440 points.
    director->replaceScene([] { return engine::Scene::create(); });
    runFrames(1);
    EXPECT_FLOAT_EQ(director->getVisibleSize().width, 1440.0f);
    EXPECT_EQ(director->getViewportInPixels(), engine::Rect(0, 0, 1600, 1200));

    pixels = {1920.0f, 1080.0f};  // and back
    // A scene made while the last one runs was laid out against that one's shape.
    director->replaceScene(engine::Scene::create());
    runFrames(1);
    EXPECT_FLOAT_EQ(director->getVisibleSize().width, 1440.0f);
    // The ready-made scene keeps 1440 points at one pixel per point, leaving (1920 - 1440) / 2 =
    // 240 pixels on either side.
    EXPECT_EQ(director->getViewportInPixels(), engine::Rect(240, 0, 1440, 1080));
    director->replaceScene([] { return engine::Scene::create(); });
    runFrames(1);
    EXPECT_FLOAT_EQ(director->getVisibleSize().width, 1920.0f);
    // The surface reads the local size, so it is taken away before that variable goes out of
    // scope.
    director->setSurface(nullptr);
}

}  // namespace
