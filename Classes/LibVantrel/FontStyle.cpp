/*
 * Creates an autoreleased style with default values, to be retained by its keeper.
 */
#include "LibVantrel/FontStyle.h"

namespace Vantrel {

FontStyle* FontStyle::create() {
    auto* style = new FontStyle();
    style->autorelease();
    return style;
}

}  // namespace Vantrel
