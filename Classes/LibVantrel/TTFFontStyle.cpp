/*
 * Hands out styles already autoreleased; a holder needs its own reference.
 */
#include "LibVantrel/TTFFontStyle.h"

namespace Vantrel {

TTFFontStyle* TTFFontStyle::create() {
    auto* style = new TTFFontStyle();
    style->autorelease();
    return style;
}

}  // namespace Vantrel
