#pragma once

#include <string>

#include "LibVantrel/SystemFontStyle.h"
#include "LibVantrel/TTFFontStyle.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

namespace Vantrel {

/// One named style of "theme.xml": a size in points shared by a TrueType variant and a
/// system-font variant, either of which may be absent.
class FontStyle : public engine::Ref {
public:
    /// Autoreleased; no key, 12 points, no variants.
    static FontStyle* create();

    const std::string& getKey() const { return key_; }
    void setKey(const std::string& key) { key_ = key; }
    float getSize() const { return size_; }
    void setSize(float size) { size_ = size; }
    /// Each variant may be null; the style keeps a reference on the one it holds.
    SystemFontStyle* getSystemFontStyle() const { return systemFontStyle_.get(); }
    void setSystemFontStyle(SystemFontStyle* style) { systemFontStyle_.reset(style); }
    TTFFontStyle* getTtfFontStyle() const { return ttfFontStyle_.get(); }
    void setTtfFontStyle(TTFFontStyle* style) { ttfFontStyle_.reset(style); }

private:
    FontStyle() = default;
    std::string key_;
    float size_ = 12.0f;
    engine::RefPtr<SystemFontStyle> systemFontStyle_;
    engine::RefPtr<TTFFontStyle> ttfFontStyle_;
};

}  // namespace Vantrel
