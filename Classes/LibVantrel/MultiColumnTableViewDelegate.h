#pragma once

namespace engine {
class Touch;
}

namespace Vantrel {

class MultiColumnTableViewCell;

/// Told about taps on the cells of a `MultiColumnTableView`.
class MultiColumnTableViewDelegate {
public:
    /// The player tapped `cell`; `touch` carries the screen location.
    virtual void cellWasTouched(MultiColumnTableViewCell* cell, engine::Touch* touch) = 0;

protected:
    ~MultiColumnTableViewDelegate() = default;
};

}  // namespace Vantrel
