/*
 * Creates glow settings that a caller must retain to keep.
 */
#include "LibVantrel/FontGlow.h"

namespace Vantrel {

FontGlow* FontGlow::create() {
    auto* glow = new FontGlow();
    glow->autorelease();
    return glow;
}

}  // namespace Vantrel
