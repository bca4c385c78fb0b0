/*
 * Creates shadow settings; whoever stores them must retain them.
 */
#include "LibVantrel/FontShadow.h"

namespace Vantrel {

FontShadow* FontShadow::create() {
    auto* shadow = new FontShadow();
    shadow->autorelease();
    return shadow;
}

}  // namespace Vantrel
