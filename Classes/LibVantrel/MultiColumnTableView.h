#pragma once

#include <memory>
#include <vector>

#include "LibVantrel/MultiColumnTableViewCell.h"
#include "LibVantrel/MultiColumnTableViewDataSource.h"
#include "LibVantrel/MultiColumnTableViewDelegate.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

namespace Vantrel {

/// A scrolling grid: a window of `viewSize` points onto a content area (the container) holding
/// square cells in rows of several columns. The player drags the content along one axis; on
/// release it glides on and springs back into range in 0.25 s. A tap (the finger strayed no
/// more than 3 % of the screen along the scroll axis) reports the cell under it to the
/// delegate. Draws its content clipped to its own rectangle. Main thread only.
class MultiColumnTableView : public engine::Node {
public:
    enum Direction {
        /// Content moves left and right; a row of the data is a column on screen.
        HORIZONTAL = 0,
        /// Content moves up and down; rows are horizontal.
        VERTICAL = 1,
    };
    enum FillDirection {
        BOTTOM_TO_TOP = 0,  ///< VERTICAL: row 1 at the bottom, shown first.
        TOP_TO_BOTTOM = 1,  ///< VERTICAL: row 1 at the top, shown first.
        LEFT_TO_RIGHT = 2,  ///< HORIZONTAL: row 1 at the left, shown first.
        RIGHT_TO_LEFT = 3,  ///< HORIZONTAL: row 1 at the right, shown first.
    };

    /// Duration of the spring back into range, seconds.
    static constexpr float RELOCATION_DURATION = 0.25f;
    /// A lift counts as a tap when the finger strayed at most this share of the screen.
    static constexpr float TAP_THRESHOLD = 0.03f;
    /// The glide covers this many times the last finger movement.
    static constexpr float INERTIA_FACTOR = 4.0f;

    /// Neither the data source nor the delegate (may be null) is owned. Autoreleased; null when
    /// the initialiser fails.
    static MultiColumnTableView* create(MultiColumnTableViewDataSource* dataSource,
                                        MultiColumnTableViewDelegate* delegate, const engine::Size& viewSize,
                                        int columnsPerRow, Direction direction, FillDirection fillDirection);

    bool init(MultiColumnTableViewDataSource* dataSource, MultiColumnTableViewDelegate* delegate,
              const engine::Size& viewSize, int columnsPerRow, Direction direction, FillDirection fillDirection,
              engine::Node* container = nullptr);

    /// Asks the data source for every cell, lays them out and shows the start given by the fill
    /// direction. Cells are not reused: each call adds a full set.
    void reloadData();
    /// Creates and places the cells of `row` (1 up).
    void reloadDataForRow(long row);
    int findNumberOfRows() const;
    void findCellIndexesForRow(long& firstIndex, long& lastIndex, long row) const;
    /// The cell under the touch, or null (always null once the view has left the scene).
    MultiColumnTableViewCell* findCellAtTouchPosition(const engine::Touch* touch) const;

    /// Container positions (view space) at each end of the content.
    engine::Vec2 getOffsetWhenAtTop() const;
    engine::Vec2 getOffsetWhenAtBottom() const;
    engine::Vec2 getOffsetWhenAtLeft() const;
    engine::Vec2 getOffsetWhenAtRight() const;
    bool isOutOfBounds() const;
    /// Springs the container back into range when it is out of it.
    void relocateContainerToLegalPosition();
    /// Starts the glide from the last finger movement.
    void applyInertia();
    /// The view's rectangle in world (screen) points.
    engine::Rect getViewRect() const;

    engine::Node* getContainer() const { return container_.get(); }
    const engine::Size& getCellSize() const { return cellSize_; }
    void setCellSize(const engine::Size& cellSize) { cellSize_ = cellSize; }
    int getColumnsPerRow() const { return columnsPerRow_; }
    void setColumnsPerRow(int columns) { columnsPerRow_ = columns; }
    void setDatasource(MultiColumnTableViewDataSource* dataSource) { dataSource_ = dataSource; }
    void setDelegate(MultiColumnTableViewDelegate* delegate) { delegate_ = delegate; }
    Direction getDirection() const { return direction_; }
    void setDirection(Direction direction) { direction_ = direction; }
    FillDirection getFillDirection() const { return fillDirection_; }
    void setFillDirection(FillDirection fillDirection) { fillDirection_ = fillDirection; }
    /// The container's content size from the number of rows, the columns and the cell size.
    void updateContainerSize();
    /// Share of the remaining glide applied per frame; should lie strictly between 0 and 1.
    void setInertiaAccelerationRate(float rate);
    float getInertiaAccelerationRate() const { return inertiaAccelerationRate_; }
    /// Remaining glide in points along the scroll axis (signed).
    float getInertia() const { return inertia_; }
    const std::vector<engine::RefPtr<MultiColumnTableViewCell>>* getCells() const { return cells_.get(); }

    // --- drawing ---------------------------------------------------------------------------
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform) override;
    /// Start and end of the clipped drawing.
    void beforeDraw(engine::Renderer& renderer);
    void afterDraw(engine::Renderer& renderer);
    void onBeforeDraw(engine::Renderer& renderer);
    void onAfterDraw(engine::Renderer& renderer);

    void onExit() override;
    /// The glide, one step a frame (the frame time is not used).
    void update(float dt) override;

protected:
    MultiColumnTableView() = default;
    ~MultiColumnTableView() override;
    using Node::init;

private:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    /// The component of `v` along the scroll axis.
    float alongAxis(const engine::Vec2& v) const { return direction_ == VERTICAL ? v.y : v.x; }
    void moveContainerAlongAxis(float distance);
    void stopGlide();

    Direction direction_ = VERTICAL;
    FillDirection fillDirection_ = TOP_TO_BOTTOM;
    MultiColumnTableViewDataSource* dataSource_ = nullptr;
    MultiColumnTableViewDelegate* delegate_ = nullptr;
    int columnsPerRow_ = 1;
    engine::Size cellSize_;
    /// Null once the view has left the scene.
    std::unique_ptr<std::vector<engine::RefPtr<MultiColumnTableViewCell>>> cells_ =
        std::make_unique<std::vector<engine::RefPtr<MultiColumnTableViewCell>>>();
    engine::RefPtr<engine::Node> container_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    engine::Size viewSize_;
    bool moved_ = false;
    engine::Vec2 touchDownLocation_;
    float largestDistanceX_ = 0.0f;
    float largestDistanceY_ = 0.0f;
    float inertiaAccelerationRate_ = 0.1f;
    float inertia_ = 0.0f;
    engine::Size lastScrollDelta_;
};

}  // namespace Vantrel
