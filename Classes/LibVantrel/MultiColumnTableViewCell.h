#pragma once

#include "engine/scene/Node.h"

namespace Vantrel {

/// One cell of a `MultiColumnTableView`: a plain node whose children are its content, laid out
/// within the grid's cell size. Its index is -1 until the grid places it.
class MultiColumnTableViewCell : public engine::Node {
public:
    /// Autoreleased; null on failure.
    static MultiColumnTableViewCell* create();

    long getIndex() const { return index_; }
    void setIndex(long index) { index_ = index; }

protected:
    MultiColumnTableViewCell() = default;

private:
    long index_ = -1;
};

}  // namespace Vantrel
