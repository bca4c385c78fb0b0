/*
 * Creates outline settings, which the autorelease pool drops unless retained.
 */
#include "LibVantrel/FontOutline.h"

namespace Vantrel {

FontOutline* FontOutline::create() {
    auto* outline = new FontOutline();
    outline->autorelease();
    return outline;
}

}  // namespace Vantrel
