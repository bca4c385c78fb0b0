#pragma once

#include <vector>

#include "LibVantrel/MultiColumnTableView.h"
#include "engine/core/Types.h"

/// A data source and delegate for grids in tests: `count` cells, each filled with a coloured
/// square of the cell size; records the taps.
class GridSource : public Vantrel::MultiColumnTableViewDataSource, public Vantrel::MultiColumnTableViewDelegate {
public:
    explicit GridSource(int count) : count_(count) {}
    virtual ~GridSource() = default;

    Vantrel::MultiColumnTableViewCell* getCellAtIndex(long index, Vantrel::MultiColumnTableView* table) override;
    int numberOfCells() override { return count_; }
    void cellWasTouched(Vantrel::MultiColumnTableViewCell* cell, engine::Touch* touch) override;

    /// Colour of the square in cell `index`.
    static engine::Color4B colorOf(long index);

    std::vector<long> requested;
    std::vector<long> tapped;

private:
    int count_;
};
