/*
 * Hands out styles already autoreleased, so a caller must retain one it keeps.
 */
#include "LibVantrel/SystemFontStyle.h"

namespace Vantrel {

SystemFontStyle* SystemFontStyle::create() {
    auto* style = new SystemFontStyle();
    style->autorelease();
    return style;
}

}  // namespace Vantrel
