#pragma once

#include "LibVantrel/FontGlow.h"
#include "LibVantrel/FontOutline.h"
#include "LibVantrel/FontShadow.h"
#include "LibVantrel/SystemFontStyle.h"
#include "engine/core/RefPtr.h"

namespace Vantrel {

/// A TrueType font file (its name as the search paths find it) with optional effects.
class TTFFontStyle : public SystemFontStyle {
public:
    /// Autoreleased; "Arial", black, no effects.
    static TTFFontStyle* create();

    /// Each effect may be null; the style keeps a reference on the one it holds.
    FontOutline* getOutline() const { return outline_.get(); }
    void setOutline(FontOutline* outline) { outline_.reset(outline); }
    FontGlow* getGlow() const { return glow_.get(); }
    void setGlow(FontGlow* glow) { glow_.reset(glow); }
    FontShadow* getShadow() const { return shadow_.get(); }
    void setShadow(FontShadow* shadow) { shadow_.reset(shadow); }

private:
    TTFFontStyle() = default;
    engine::RefPtr<FontOutline> outline_;
    engine::RefPtr<FontGlow> glow_;
    engine::RefPtr<FontShadow> shadow_;
};

}  // namespace Vantrel
