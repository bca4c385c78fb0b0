/*
 * Creates cells in two steps: a failed `init` deletes the object, and a successful one is
 * autoreleased.
 */
#include "LibVantrel/MultiColumnTableViewCell.h"

namespace Vantrel {

MultiColumnTableViewCell* MultiColumnTableViewCell::create() {
    auto* cell = new MultiColumnTableViewCell();
    if (!cell->init()) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

}  // namespace Vantrel
