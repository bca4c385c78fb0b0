/*
 * Tests the scrolling grid in three respects: how cells are laid out for the fill directions, how
 * a drag, a glide and the spring at the limits move the container, and which touches count as
 * taps. makeGrid puts a loaded grid at (100, 100), and the shared GridSource records the cells
 * requested and tapped. Scrolling is read from the container's position, which is negative when
 * content extends below or to the left of the view. Touch events act at once, while glides and
 * springs advance only with runFrames, at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ErrorLogCheck.h"
#include "GridTestSupport.h"
#include "LibVantrel/MultiColumnTableView.h"
#include "ToolkitFixture.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using Grid = Vantrel::MultiColumnTableView;

namespace {

class GridTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        runFrames(1);
    }

    /// A grid of `count` cells with its lower-left corner at (100, 100) of the scene, loaded.
    Grid* makeGrid(int count, engine::Size viewSize, int columns, Grid::Direction direction, Grid::FillDirection fill,
                   engine::Node* holder = nullptr) {
        // The grid gets plain pointers to the source, so the fixture owns it. A second call
        // replaces the source, which is why tests building several grids take the old one out of
        // the scene first.
        source = std::make_unique<GridSource>(count);
        Grid* grid = Grid::create(source.get(), source.get(), viewSize, columns, direction, fill);
        grid->setPosition({100.0f, 100.0f});
        (holder != nullptr ? holder : scene)->addChild(grid);
        grid->reloadData();
        return grid;
    }

    static engine::EventDispatcher& touches() { return engine::Director::getInstance()->getEventDispatcher(); }
    /// A finger going down at `from`, through `moves`, and up where the last move ended.
    static void swipe(engine::Vec2 from, std::initializer_list<engine::Vec2> moves) {
        touches().dispatchTouchBegan(1, from);
        // With no moves the finger lifts where it went down, which is how tap() uses this. No
        // frames run in between, so a glide is still ahead when it returns.
        engine::Vec2 at = from;
        for (const engine::Vec2& move : moves) {
            at = move;
            touches().dispatchTouchMoved(1, at);
        }
        touches().dispatchTouchEnded(1, at);
    }
    static void tap(engine::Vec2 at) { swipe(at, {}); }

    engine::Scene* scene = nullptr;
    std::unique_ptr<GridSource> source;
};

}  // namespace

TEST_F(GridTest, RowsAndIndexesOfEachRow) {
    testsupport::expectErrorLog("MultiColumnTableView.cpp function:findCellIndexesForRow line:");
    Grid* grid = makeGrid(7, {300, 200}, 3, Grid::VERTICAL, Grid::TOP_TO_BOTTOM);
    EXPECT_EQ(grid->findNumberOfRows(), 3);
    struct Case {
        long row, first, last;
    };
    // Rows count from 1. With 3 columns, row r starts at (r - 1) * 3 and ends at r * 3 - 1 or at
    // the last cell: row 3 starts at 6 and would end at 8, but 7 cells stop it at 6.
    for (const Case& c : {Case{1, 0, 2}, Case{2, 3, 5}, Case{3, 6, 6}}) {
        // Starting from -1, which is no cell index, exposes an output that was left unset.
        long first = -1;
        long last = -1;
        grid->findCellIndexesForRow(first, last, c.row);
        EXPECT_EQ(first, c.first) << c.row;
        EXPECT_EQ(last, c.last) << c.row;
    }
    // One reload asks for each cell once, in index order.
    EXPECT_EQ(source->requested, (std::vector<long>{0, 1, 2, 3, 4, 5, 6}));

    testsupport::LogCapture log;
    long first = 0;
    long last = 0;
    grid->findCellIndexesForRow(first, last, 0);
    EXPECT_TRUE(log.contains("Assert failed: Row number should be greater than zero!"));
}

TEST_F(GridTest, FewerCellsThanColumnsNarrowTheGrid) {
    Grid* grid = makeGrid(2, {400, 200}, 4, Grid::VERTICAL, Grid::TOP_TO_BOTTOM);
    // Two cells cannot fill four columns, so the columns drop to 2 and the cell side becomes 400 /
    // 2 = 200 instead of 100.
    EXPECT_EQ(grid->getColumnsPerRow(), 2);
    EXPECT_EQ(grid->getCellSize(), engine::Size(200, 200));
    EXPECT_EQ(grid->getContainer()->getContentSize(), engine::Size(400, 200));
}

TEST_F(GridTest, CellsArePlacedByDirectionAndFill) {
    struct Case {
        Grid::Direction direction;
        Grid::FillDirection fill;
        engine::Size view;
        engine::Size container;
        engine::Vec2 containerAt;
        engine::Vec2 cell0, cell2, cell3;
    };
    // Filling from the top puts row 1 at y = 300 - 100 = 200, and the container at 200 - 300 =
    // -100 so that this row meets the top of the view. Horizontal grids run down a column before
    // starting the next: cell 2 is at the bottom of the first column and cell 3 at the top of the
    // second.
    const Case cases[] = {
        // 7 cells in 3 columns of 100-point squares: 3 rows.
        {Grid::VERTICAL, Grid::TOP_TO_BOTTOM, {300, 200}, {300, 300}, {0, -100}, {0, 200}, {200, 200}, {0, 100}},
        {Grid::VERTICAL, Grid::BOTTOM_TO_TOP, {300, 200}, {300, 300}, {0, 0}, {0, 0}, {200, 0}, {0, 100}},
        {Grid::HORIZONTAL, Grid::LEFT_TO_RIGHT, {200, 300}, {300, 300}, {0, 0}, {0, 200}, {0, 0}, {100, 200}},
        {Grid::HORIZONTAL, Grid::RIGHT_TO_LEFT, {200, 300}, {300, 300}, {-100, 0}, {200, 200}, {200, 0}, {100, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fill));
        Grid* grid = makeGrid(7, c.view, 3, c.direction, c.fill);
        EXPECT_EQ(grid->getCellSize(), engine::Size(100, 100));
        EXPECT_EQ(grid->getContainer()->getContentSize(), c.container);
        EXPECT_EQ(grid->getContainer()->getPosition(), c.containerAt);
        const auto& cells = *grid->getCells();
        ASSERT_EQ(cells.size(), 7u);
        EXPECT_EQ(cells[0]->getPosition(), c.cell0);
        EXPECT_EQ(cells[2]->getPosition(), c.cell2);
        EXPECT_EQ(cells[3]->getPosition(), c.cell3);
        EXPECT_EQ(cells[3]->getIndex(), 3);
        // With the anchor at zero, the positions above are lower-left corners.
        EXPECT_EQ(cells[3]->getAnchorPoint(), engine::Vec2(0, 0));
        grid->removeFromParent();
    }
}

TEST_F(GridTest, EmptySourceShowsNothingAndSaysSo) {
    testsupport::LogCapture log;
    Grid* grid = makeGrid(0, {300, 200}, 3, Grid::VERTICAL, Grid::TOP_TO_BOTTOM);
    EXPECT_TRUE(log.contains("No data was found to be rendered on this MultiColumnTableView"));
    EXPECT_TRUE(grid->getCells()->empty());
    tap({150, 150});  // nothing to find, nothing breaks
}

TEST_F(GridTest, DraggingPastTheTopGoesAtHalfSpeedAndSpringsBackIn025Seconds) {
    Grid* grid = makeGrid(9, {300, 200}, 3, Grid::VERTICAL, Grid::TOP_TO_BOTTOM);
    engine::Node* container = grid->getContainer();
    const float top = grid->getOffsetWhenAtTop().y;  // -100: first row at the view's top
    ASSERT_FLOAT_EQ(container->getPositionY(), top);

    touches().dispatchTouchBegan(1, {150, 250});
    touches().dispatchTouchMoved(1, {150, 230});  // in range when it starts: full speed
    EXPECT_FLOAT_EQ(container->getPositionY(), top - 20.0f);
    touches().dispatchTouchMoved(1, {150, 210});  // past the limit: half speed
    EXPECT_FLOAT_EQ(container->getPositionY(), top - 30.0f);
    touches().dispatchTouchMoved(1, {150, 210});  // the finger rests before lifting: no glide
    touches().dispatchTouchEnded(1, {150, 210});
    // The finger travelled 40 points, over 3 % of the 1080-point height, so lifting it is not a
    // tap.
    EXPECT_TRUE(source->tapped.empty());

    // The spring back takes 0.25 s, or 15 frames, so after 14 the container must still be short of
    // its limit.
    runFrames(14);
    EXPECT_LT(container->getPositionY(), top);
    runFrames(1);  // 15 frames of 1/60 s
    EXPECT_FLOAT_EQ(container->getPositionY(), top);
}

TEST_F(GridTest, FlickPastTheLimitStillEndsInRange) {
    Grid* grid = makeGrid(9, {300, 200}, 3, Grid::VERTICAL, Grid::TOP_TO_BOTTOM);
    engine::Node* container = grid->getContainer();
    // The last move still has speed at release, unlike in the drag test, so a glide starts while
    // the container is already out of range.
    swipe({150, 250}, {{150, 230}, {150, 210}});
    runFrames(17);  // the glide's first step meets the limit, then the 0.25 s spring
    EXPECT_FLOAT_EQ(container->getPositionY(), grid->getOffsetWhenAtTop().y);
    EXPECT_FLOAT_EQ(grid->getInertia(), 0.0f);
    EXPECT_FALSE(grid->isOutOfBounds());
}

TEST_F(GridTest, ContentShorterThanTheViewRestsAtItsStartingEnd) {
    struct Case {
        Grid::FillDirection fill;
        float expectedY;
    };
    // One 100-point row in a 200-point view cannot scroll. Filled from the top it rests at 200 -
    // 100 = 100, filled from the bottom at 0.
    for (const Case& c : {Case{Grid::TOP_TO_BOTTOM, 100.0f}, Case{Grid::BOTTOM_TO_TOP, 0.0f}}) {
        Grid* grid = makeGrid(3, {300, 200}, 3, Grid::VERTICAL, c.fill);  // one 100-point row
        for (float push : {60.0f, -60.0f}) {
            // Repeating the last point makes the final move zero, so only the spring acts after
            // release, and 20 frames are enough for its 15.
            swipe({150, 200}, {{150, 200 + push}, {150, 200 + push}});
            runFrames(20);
            EXPECT_FLOAT_EQ(grid->getContainer()->getPositionY(), c.expectedY) << c.fill << " " << push;
        }
        grid->removeFromParent();
    }
}

TEST_F(GridTest, SmallStrayStillTapsTheCellButALargerOneScrolls) {
    // The two swipes lie on either side of the tap limit: 2 % of the 1080-point height is 21.6
    // points and still taps, 4 % is 43.2 points and scrolls.
    Grid* grid = makeGrid(9, {300, 200}, 3, Grid::VERTICAL, Grid::TOP_TO_BOTTOM);
    const float screenHeight = engine::Director::getInstance()->getWinSize().height;
    // The top row of the view is row 1 (cells 0 to 2); (250, 250) lies on cell 1.
    swipe({250, 250}, {{250, 250 + 0.02f * screenHeight}});
    EXPECT_EQ(source->tapped, std::vector<long>{1});
    // Any movement left from the first swipe runs out here. The container then goes back to the
    // top, so the second swipe starts on the same cell.
    runFrames(60);

    source->tapped.clear();
    grid->getContainer()->setPosition(grid->getOffsetWhenAtTop());
    swipe({250, 250}, {{250, 250 + 0.04f * screenHeight}});
    EXPECT_TRUE(source->tapped.empty());
}

TEST_F(GridTest, TapFindsTheCellUnderTheFingerWhenTheHolderIsScaled) {
    engine::Node* holder = engine::Node::create();
    holder->setScale(2.0f);
    scene->addChild(holder);
    makeGrid(9, {300, 200}, 3, Grid::VERTICAL, Grid::TOP_TO_BOTTOM, holder);
    // The view spans (200, 200) to (800, 600) on screen; its upper row shows cells 0 to 2 and its
    // lower row cells 3 to 5, 200 screen points each.
    tap({700, 300});
    tap({300, 500});
    // Halving (700, 300) and taking off the grid's 100 gives (250, 50) in the view: third column,
    // lower row, cell 5. In the same way (300, 500) gives (50, 150), which is cell 0.
    EXPECT_EQ(source->tapped, (std::vector<long>{5, 0}));
}

TEST_F(GridTest, TouchOutsideTheViewIsLeftToWhatLiesBelow) {
    makeGrid(9, {300, 200}, 3, Grid::VERTICAL, Grid::TOP_TO_BOTTOM);
    int belowSaw = 0;
    engine::Node* below = engine::Node::create();
    // The lower z-order puts this node behind the grid, so the grid is offered the touch first.
    scene->addChild(below, -1);
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&belowSaw](engine::Touch*, engine::Event*) {
        ++belowSaw;
        return true;
    };
    touches().addEventListenerWithSceneGraphPriority(listener, below);

    tap({50, 50});
    EXPECT_EQ(belowSaw, 1);
    tap({150, 150});  // inside: the grid claims and swallows it
    EXPECT_EQ(belowSaw, 1);
    EXPECT_EQ(source->tapped.size(), 1u);
}

TEST_F(GridTest, GlideCoversAboutFourTimesTheLastMoveDecayingByTheRate) {
    // 30 cells: ten 100-point rows behind a 200-point view, starting at the top.
    Grid* grid = makeGrid(30, {300, 200}, 3, Grid::VERTICAL, Grid::TOP_TO_BOTTOM);
    engine::Node* container = grid->getContainer();
    swipe({150, 150}, {{150, 160}, {150, 170}});
    const float released = container->getPositionY();
    // The inertia at release is four times the last move of 10 points; the move before it does not
    // add to it.
    EXPECT_FLOAT_EQ(grid->getInertia(), 40.0f);

    std::vector<float> steps;
    float previous = released;
    for (int frame = 0; frame < 120; ++frame) {
        runFrames(1);
        const float now = container->getPositionY();
        // The first frame without movement marks the end of the glide; 120 frames is only an upper
        // bound.
        if (now == previous) break;
        steps.push_back(now - previous);
        previous = now;
    }
    ASSERT_GE(steps.size(), 10u);
    // The first step is a tenth of the inertia, and later ones shrink by the rate of 0.9. Their
    // sum approaches 4 / (1 - 0.9) = 40 but stops short of it. The drag left the container at
    // -780, so the glide ends well inside the range.
    EXPECT_NEAR(steps[0], 4.0f, 1e-4f);
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_NEAR(steps[i], steps[i - 1] * 0.9f, 1e-3f) << i;
    const float total = previous - released;
    EXPECT_GT(total, 39.0f);
    EXPECT_LT(total, 40.0f);
    EXPECT_FLOAT_EQ(grid->getInertia(), 0.0f);
}

TEST_F(GridTest, NewTouchStopsAGlide) {
    Grid* grid = makeGrid(30, {300, 200}, 3, Grid::VERTICAL, Grid::TOP_TO_BOTTOM);
    swipe({150, 150}, {{150, 170}, {150, 190}});
    // The last move of 20 points gives an inertia of 80, of which three frames use about 22.
    // Without the new touch the grid would clearly keep moving.
    runFrames(3);
    touches().dispatchTouchBegan(2, {150, 150});
    const float caught = grid->getContainer()->getPositionY();
    runFrames(10);
    EXPECT_FLOAT_EQ(grid->getContainer()->getPositionY(), caught);
    touches().dispatchTouchEnded(2, {150, 150});
}

TEST_F(GridTest, InertiaRateOutsideTheOpenUnitRangeIsReportedAndKept) {
    testsupport::expectErrorLog("MultiColumnTableView.cpp function:setInertiaAccelerationRate line:");
    Grid* grid = makeGrid(3, {300, 200}, 3, Grid::VERTICAL, Grid::TOP_TO_BOTTOM);
    testsupport::LogCapture log;
    grid->setInertiaAccelerationRate(1.5f);
    EXPECT_TRUE(log.contains("Assert failed: Inertia acceleration rate should be greater than 0 and less than 1"));
    // The rate is reported but still stored, so a caller cannot count on the old value being kept.
    EXPECT_FLOAT_EQ(grid->getInertiaAccelerationRate(), 1.5f);
    log.clear();
    grid->setInertiaAccelerationRate(0.2f);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(GridTest, LeavingTheSceneDropsTheCellsAndStopsListening) {
    Grid* grid = makeGrid(9, {300, 200}, 3, Grid::VERTICAL, Grid::TOP_TO_BOTTOM);
    // The scene may hold the only reference, so the test takes its own before removing the grid
    // and gives it back at the end.
    grid->retain();
    grid->removeFromParent();
    EXPECT_EQ(grid->getCells(), nullptr);
    EXPECT_EQ(grid->getContainer()->getChildrenCount(), 9u);  // cells stay children
    // While the grid was in the scene this point lay on cell 1, so a listener left behind would
    // record a tap.
    tap({250, 250});
    EXPECT_TRUE(source->tapped.empty());
    grid->release();
}
