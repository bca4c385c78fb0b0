/*
 * Shows cells from a data source in a container node that moves behind a fixed window. `init`
 * settles columns, cell size and container size; `reloadData` then fills the container row by row
 * and puts it at its starting end. After that touches drive the view: a drag moves the container,
 * and the lift springs it back if needed, reports a tap and starts a glide that `update` advances
 * frame by frame. Drag, glide and spring all write the container's position, so a new touch and
 * the end of a glide first stop whatever is running. Leaving the scene drops the cells and the
 * touch listener.
 */
#include "LibVantrel/MultiColumnTableView.h"

#include <cmath>

#include "LibVantrel/Assert.h"
#include "engine/action/MoveTo.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace Vantrel {

MultiColumnTableView* MultiColumnTableView::create(MultiColumnTableViewDataSource* dataSource,
                                                   MultiColumnTableViewDelegate* delegate, const engine::Size& viewSize,
                                                   int columnsPerRow, Direction direction,
                                                   FillDirection fillDirection) {
    auto* view = new MultiColumnTableView();
    if (!view->init(dataSource, delegate, viewSize, columnsPerRow, direction, fillDirection, nullptr)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

// The listener's callbacks capture `this`, so it must be off the dispatcher before the view is
// gone. `onExit` may have removed it already, hence the check.
MultiColumnTableView::~MultiColumnTableView() {
    if (touchListener_ && touchListener_->isRegistered()) {
        engine::Director::getInstance()->getEventDispatcher().removeEventListener(touchListener_.get());
    }
}

// Container and listener are created once: a repeated call keeps the existing ones and ignores
// `container`, but takes over the new source, sizes and directions.
bool MultiColumnTableView::init(MultiColumnTableViewDataSource* dataSource, MultiColumnTableViewDelegate* delegate,
                                const engine::Size& viewSize, int columnsPerRow, Direction direction,
                                FillDirection fillDirection, engine::Node* container) {
    if (!Node::init()) return false;

    // With fewer cells than columns the grid narrows to the cell count, so the cells grow to fill
    // the view. For example, 3 cells, 5 columns and a vertical view 300 wide give a side of 100,
    // not 60.
    if (dataSource != nullptr && dataSource->numberOfCells() < columnsPerRow) {
        columnsPerRow = dataSource->numberOfCells();
    }
    delegate_ = delegate;
    viewSize_ = viewSize;

    if (!container_) {
        setContentSize(viewSize);
        engine::Node* holder = container != nullptr ? container : engine::Layer::create();
        // Makes the container's position mean its lower left corner and lets it scale from there;
        // the getOffsetWhenAt... methods calculate on that basis.
        holder->setIgnoreAnchorPointForPosition(false);
        holder->setAnchorPoint({0.0f, 0.0f});
        container_.reset(holder);
        addChild(holder);
    }

    // Cells are square. Without columns (a source with no cells) there is nothing to size.
    const float side = columnsPerRow > 0 ? (direction == VERTICAL ? viewSize.width : viewSize.height) /
                                               static_cast<float>(columnsPerRow)
                                         : 0.0f;
    dataSource_ = dataSource;
    columnsPerRow_ = columnsPerRow;
    cellSize_ = engine::Size{side, side};
    direction_ = direction;
    fillDirection_ = fillDirection;
    // Has to follow the assignments above, since it reads the source, columns, cell size and
    // direction from the members.
    updateContainerSize();

    if (!touchListener_) {
        engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
            return onTouchBegan(touch, event);
        };
        listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
        listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
        touchListener_.reset(listener);
        engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                                     container_.get());
    }
    return true;
}

// Rounds up, so a partly filled last row counts: 10 cells in 4 columns make 3 rows. Without
// columns the result is 0, which also avoids a division by zero.
int MultiColumnTableView::findNumberOfRows() const {
    VANTREL_ASSERT(dataSource_ != nullptr, "Datasource should be non-NULL!");
    if (dataSource_ == nullptr || columnsPerRow_ <= 0) return 0;
    return static_cast<int>(
        std::ceil(static_cast<float>(dataSource_->numberOfCells()) / static_cast<float>(columnsPerRow_)));
}

// `row` counts from 1, cell indexes from 0, and both ends are inclusive. With 10 cells in 4
// columns, row 3 starts at 8 and ends at min(11, 9) = 9. A row past the data gets a last index
// below the first, so a loop over it does nothing.
void MultiColumnTableView::findCellIndexesForRow(long& firstIndex, long& lastIndex, long row) const {
    VANTREL_ASSERT(row >= 1, "Row number should be greater than zero!");
    VANTREL_ASSERT(dataSource_ != nullptr, "Datasource should be non-NULL!");
    firstIndex = (row - 1) * columnsPerRow_;
    const long cellCount = dataSource_ != nullptr ? dataSource_->numberOfCells() : 0;
    lastIndex = std::min(firstIndex + columnsPerRow_ - 1, cellCount - 1);
}

// The setters for cell size, columns, direction and data source do not call this. After using
// them, call it before `reloadData`, because cells are placed from the container's size.
void MultiColumnTableView::updateContainerSize() {
    const auto rows = static_cast<float>(dataSource_ != nullptr ? findNumberOfRows() : 0);
    const auto columns = static_cast<float>(columnsPerRow_);
    if (!container_) return;
    if (direction_ == VERTICAL) {
        container_->setContentSize({columns * cellSize_.width, rows * cellSize_.height});
    } else {
        container_->setContentSize({rows * cellSize_.width, columns * cellSize_.height});
    }
}

void MultiColumnTableView::reloadData() {
    engine::log("Reloading data");
    const int rows = findNumberOfRows();
    if (rows < 1) {
        engine::log("No data was found to be rendered on this MultiColumnTableView");
        return;
    }
    for (long row = 1; row <= rows; ++row) reloadDataForRow(row);

    // The starting offset depends on the container size and not on the cells, so this step works
    // from what `updateContainerSize` last stored.
    switch (fillDirection_) {
        case TOP_TO_BOTTOM: container_->setPosition(getOffsetWhenAtTop()); break;
        case BOTTOM_TO_TOP: container_->setPosition(getOffsetWhenAtBottom()); break;
        case LEFT_TO_RIGHT: container_->setPosition(getOffsetWhenAtLeft()); break;
        case RIGHT_TO_LEFT: container_->setPosition(getOffsetWhenAtRight()); break;
    }
}

void MultiColumnTableView::reloadDataForRow(long row) {
    engine::log("Reloading data for row %ld", row);
    long first = 0;
    long last = -1;
    findCellIndexesForRow(first, last, row);
    if (dataSource_ == nullptr || !cells_) return;

    const engine::Size containerSize = container_->getContentSize();
    const auto rowNumber = static_cast<float>(row);
    // Both start one cell outside the grid, because the loop steps before it places. With 3
    // columns of side 100, a vertical grid gets x = 0, 100, 200, and a horizontal one gets y =
    // 200, 100, 0, so its first cell is at the top. A null cell takes no step, so the next cell
    // moves up into its place while keeping its own index.
    float x = -cellSize_.width;
    float y = static_cast<float>(columnsPerRow_) * cellSize_.height;
    for (long index = first; index <= last; ++index) {
        MultiColumnTableViewCell* cell = dataSource_->getCellAtIndex(index, this);
        if (cell == nullptr) continue;  // nothing to place
        if (direction_ == VERTICAL) {
            x += cellSize_.width;
        } else {
            y -= cellSize_.height;
        }
        container_->addChild(cell);
        cell->setIndex(index);
        cells_->emplace_back(cell);

        // The other coordinate is the same for the whole row. In a container 500 high with cells
        // of 100, row 1 lies at y = 400 when filling from the top and at y = 0 otherwise.
        if (direction_ == VERTICAL) {
            y = fillDirection_ == TOP_TO_BOTTOM ? containerSize.height - rowNumber * cellSize_.height
                                                : (rowNumber - 1.0f) * cellSize_.height;
        } else {
            x = fillDirection_ == RIGHT_TO_LEFT ? containerSize.width - rowNumber * cellSize_.width
                                                : (rowNumber - 1.0f) * cellSize_.width;
        }
        cell->setAnchorPoint({0.0f, 0.0f});
        cell->setPosition({x, y});
    }
}

// Aligns the container's top edge with the view's. A view 300 high over content 500 high gives y =
// -200, so the legal range is -200 to 0; content shorter than the view gives a positive value.
engine::Vec2 MultiColumnTableView::getOffsetWhenAtTop() const {
    return {0.0f, viewSize_.height - container_->getContentSize().height * container_->getScaleY()};
}

engine::Vec2 MultiColumnTableView::getOffsetWhenAtBottom() const { return {0.0f, 0.0f}; }

// The horizontal counterpart: aligns the right edges, and is negative when the content is wider
// than the view.
engine::Vec2 MultiColumnTableView::getOffsetWhenAtRight() const {
    return {viewSize_.width - container_->getContentSize().width * container_->getScaleX(), 0.0f};
}

engine::Vec2 MultiColumnTableView::getOffsetWhenAtLeft() const { return {0.0f, 0.0f}; }

bool MultiColumnTableView::isOutOfBounds() const {
    const engine::Vec2 p = container_->getPosition();
    if (direction_ == VERTICAL) return p.y < getOffsetWhenAtTop().y || p.y > getOffsetWhenAtBottom().y;
    if (direction_ == HORIZONTAL) return p.x < getOffsetWhenAtRight().x || p.x > getOffsetWhenAtLeft().x;
    return false;
}

// When the content is at least as long as the view, one limit at most can be passed, and that
// limit is the target. Shorter content is past a limit wherever it lies: view 300 and content 200
// give a top offset of 100 and a bottom offset of 0, and each position is below 100 or above 0. It
// is therefore sent to its fill end.
void MultiColumnTableView::relocateContainerToLegalPosition() {
    const engine::Vec2 p = container_->getPosition();
    bool pastFirstLimit = false;   // top, or right
    bool pastSecondLimit = false;  // bottom, or left
    bool viewIsLonger = false;
    if (direction_ == VERTICAL) {
        pastFirstLimit = p.y < getOffsetWhenAtTop().y;
        pastSecondLimit = p.y > getOffsetWhenAtBottom().y;
        viewIsLonger = viewSize_.height > container_->getContentSize().height * container_->getScaleY();
    } else if (direction_ == HORIZONTAL) {
        pastFirstLimit = p.x < getOffsetWhenAtRight().x;
        pastSecondLimit = p.x > getOffsetWhenAtLeft().x;
        viewIsLonger = viewSize_.width > container_->getContentSize().width * container_->getScaleX();
    }
    if (!pastFirstLimit && !pastSecondLimit) return;

    engine::Vec2 target;
    if (viewIsLonger) {
        // Content shorter than the view rests at the end it starts from.
        switch (fillDirection_) {
            case TOP_TO_BOTTOM: target = getOffsetWhenAtTop(); break;
            case BOTTOM_TO_TOP: target = getOffsetWhenAtBottom(); break;
            case LEFT_TO_RIGHT: target = getOffsetWhenAtLeft(); break;
            case RIGHT_TO_LEFT: target = getOffsetWhenAtRight(); break;
        }
    } else if (direction_ == VERTICAL) {
        target = pastFirstLimit ? getOffsetWhenAtTop() : getOffsetWhenAtBottom();
    } else {
        target = pastFirstLimit ? getOffsetWhenAtRight() : getOffsetWhenAtLeft();
    }
    // Replaces a spring that is still running, so that two moves do not pull the container at
    // once.
    container_->stopAllActions();
    container_->runAction(engine::MoveTo::create(RELOCATION_DURATION, target));
}

// Compares in world points: the cell's lower left corner is converted, and its size is multiplied
// by the parent's scale. The first match in the order of creation wins. The logged number is the
// position in `cells_`, which differs from the cell's index once a null cell was skipped.
MultiColumnTableViewCell* MultiColumnTableView::findCellAtTouchPosition(const engine::Touch* touch) const {
    if (!cells_ || touch == nullptr) return nullptr;
    const engine::Node* holder = getParent();
    const float scaleX = holder != nullptr ? holder->getScaleX() : 1.0f;
    const float scaleY = holder != nullptr ? holder->getScaleY() : 1.0f;
    const engine::Vec2 location = touch->getLocation();
    for (std::size_t i = 0; i < cells_->size(); ++i) {
        const MultiColumnTableViewCell* cell = (*cells_)[i].get();
        const engine::Vec2 corner = container_->convertToWorldSpace(cell->getPosition());
        const engine::Rect area{corner, engine::Size{cellSize_.width * scaleX, cellSize_.height * scaleY}};
        if (area.containsPoint(location)) {
            engine::log("cell[%ld] was touched", static_cast<long>(i));
            return (*cells_)[i].get();
        }
    }
    return nullptr;
}

// Multiplies the scales of the view and its ancestors, since the clip and the touch test both need
// world points.
engine::Rect MultiColumnTableView::getViewRect() const {
    engine::Vec2 origin = convertToWorldSpace({0.0f, 0.0f});
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    for (const engine::Node* ancestor = getParent(); ancestor != nullptr; ancestor = ancestor->getParent()) {
        scaleX *= ancestor->getScaleX();
        scaleY *= ancestor->getScaleY();
    }
    // A mirrored axis puts the origin at the far edge, so it is moved to make the size positive.
    // Origin 300, width 200 and scale -0.5 become origin 200 and width 100.
    if (scaleX < 0.0f) {
        origin.x += viewSize_.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0.0f) {
        origin.y += viewSize_.height * scaleY;
        scaleY = -scaleY;
    }
    return {origin, engine::Size{viewSize_.width * scaleX, viewSize_.height * scaleY}};
}

// At 0 the glide would never shrink and `update` would run on without end; at 1 it would be spent
// in a single frame.
void MultiColumnTableView::setInertiaAccelerationRate(float rate) {
    VANTREL_ASSERT(rate > 0.0f && rate < 1.0f, "Inertia acceleration rate should be greater than 0 and less than 1");
    inertiaAccelerationRate_ = rate;
}

// A last movement of 5 points gives a glide of 20. At the default rate of 0.1 the steps are 2,
// 1.8, 1.62 and so on, and after 29 of them less than 1 point is left, where `update` stops.
void MultiColumnTableView::applyInertia() {
    engine::log("Apply inertia to last delta = (%.0f, %.0f)", static_cast<double>(lastScrollDelta_.width),
                static_cast<double>(lastScrollDelta_.height));
    inertia_ = INERTIA_FACTOR * (direction_ == VERTICAL ? lastScrollDelta_.height : lastScrollDelta_.width);
    // Without a glide no update is scheduled, so a spring started by the lift runs on undisturbed.
    if (std::fabs(inertia_) > 0.0f) scheduleUpdate();
}

void MultiColumnTableView::update(float /*dt*/) {
    engine::log("------ update ----------------------------");
    if (std::fabs(inertia_) < 1.0f) {
        engine::log("NEGLIGIBLE inertia. unschedulling update and moving container to legal position");
        // Must come before the relocation: `stopGlide` stops all of the container's actions and
        // would cancel the new spring as well.
        stopGlide();
        relocateContainerToLegalPosition();
        return;
    }
    const float step = inertia_ * inertiaAccelerationRate_;
    inertia_ -= step;
    moveContainerAlongAxis(step);
    const engine::Vec2 p = container_->getPosition();
    engine::log("container final position = (%.2f, %.2f), offset=%.2f", static_cast<double>(p.x),
                static_cast<double>(p.y), static_cast<double>(step));
    // A glide that crosses a limit ends at once, dropping its remaining distance, and the spring
    // takes over from the overshoot.
    if (isOutOfBounds()) {
        stopGlide();
        relocateContainerToLegalPosition();
    }
}

void MultiColumnTableView::stopGlide() {
    unscheduleUpdate();
    container_->stopAllActions();
    inertia_ = 0.0f;
}

void MultiColumnTableView::moveContainerAlongAxis(float distance) {
    engine::Vec2 p = container_->getPosition();
    if (direction_ == VERTICAL) {
        p.y += distance;
    } else {
        p.x += distance;
    }
    container_->setPosition(p);
}

// Only a touch that starts inside the visible view is accepted. It resets the tap and glide
// measurements, so nothing from the previous touch counts. A spring cut short here is taken up
// again when `onTouchEnded` relocates the container.
bool MultiColumnTableView::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    if (!isVisible()) return false;
    touchDownLocation_ = touch->getLocation();
    if (!getViewRect().containsPoint(touchDownLocation_)) return false;

    moved_ = false;
    largestDistanceX_ = 0.0f;
    largestDistanceY_ = 0.0f;
    lastScrollDelta_ = engine::Size{0.0f, 0.0f};
    inertia_ = 0.0f;
    // Catches a gliding or springing grid.
    container_->stopAllActions();
    unscheduleUpdate();
    return true;
}

// The scroll step is measured in the view's own space, so the content keeps up with the finger
// when the view is scaled. The straying distance stays in screen points, because the tap threshold
// is a share of the screen. It keeps the largest value, so a finger that wanders off and returns
// does not count as a tap.
void MultiColumnTableView::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    engine::Vec2 d = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    lastScrollDelta_ = engine::Size{d.x, d.y};
    moved_ = true;

    const engine::Vec2 location = touch->getLocation();
    largestDistanceX_ = std::max(largestDistanceX_, std::fabs(location.x - touchDownLocation_.x));
    largestDistanceY_ = std::max(largestDistanceY_, std::fabs(location.y - touchDownLocation_.y));

    // Past a limit the content follows the finger at half speed, so it feels held back.
    if (isOutOfBounds()) d = d * 0.5f;
    moveContainerAlongAxis(alongAxis(d));
}

// The spring comes first, and a glide may start on top of it; if the container is still outside
// after a glide step, `update` stops both and springs again.
void MultiColumnTableView::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    relocateContainerToLegalPosition();

    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    // On a vertical grid and a screen 800 points high, the finger may stray 24 points and still
    // tap.
    const float threshold = TAP_THRESHOLD * (direction_ == VERTICAL ? screen.height : screen.width);
    const float strayed = direction_ == VERTICAL ? largestDistanceY_ : largestDistanceX_;
    if (!moved_ || strayed <= threshold) {
        MultiColumnTableViewCell* cell = findCellAtTouchPosition(touch);
        if (cell != nullptr && delegate_ != nullptr) delegate_->cellWasTouched(cell, touch);
    }
    applyInertia();
}

// The early return comes before the clip is pushed, which keeps pushes and pops paired. The
// children are drawn between the two and are therefore clipped.
void MultiColumnTableView::visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform) {
    if (!isVisible()) return;
    beforeDraw(renderer);
    Node::visit(renderer, parentTransform);
    afterDraw(renderer);
}

void MultiColumnTableView::beforeDraw(engine::Renderer& renderer) { onBeforeDraw(renderer); }

void MultiColumnTableView::afterDraw(engine::Renderer& renderer) { onAfterDraw(renderer); }

// The renderer keeps a stack of clip rectangles: a clip already in force (an outer grid or
// panel) is intersected with this view's rectangle and comes back at the pop.
void MultiColumnTableView::onBeforeDraw(engine::Renderer& renderer) { renderer.pushClip(getViewRect()); }

void MultiColumnTableView::onAfterDraw(engine::Renderer& renderer) { renderer.popClip(); }

// Resetting `cells_` to null makes `findCellAtTouchPosition` return null and keeps
// `reloadDataForRow` from adding cells. Nothing here creates the list or registers the listener
// again, so use a new view to show the grid once more.
void MultiColumnTableView::onExit() {
    cells_.reset();
    if (touchListener_ && touchListener_->isRegistered()) {
        engine::Director::getInstance()->getEventDispatcher().removeEventListener(touchListener_.get());
    }
    Node::onExit();
}

}  // namespace Vantrel
