#pragma once

namespace Vantrel {

class MultiColumnTableView;
class MultiColumnTableViewCell;

/// Where a `MultiColumnTableView` gets its cells; usually the dialog that shows the grid.
class MultiColumnTableViewDataSource {
public:
    /// A new cell for `index` (0 up), its content laid out within the grid's cell size. Never null.
    virtual MultiColumnTableViewCell* getCellAtIndex(long index, MultiColumnTableView* table) = 0;
    virtual int numberOfCells() = 0;

protected:
    ~MultiColumnTableViewDataSource() = default;
};

}  // namespace Vantrel
