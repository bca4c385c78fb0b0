#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"
#include "engine/render/Texture.h"

namespace engine {

/// Nine-slice insets in pixels (points) of the original picture: the widths of the left and
/// right columns and the heights of the top and bottom rows that keep their size.
struct NineSliceInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    constexpr bool operator==(const NineSliceInsets&) const = default;
};

/// A picture cut from a texture, as described by a sprite sheet: the stored region (possibly
/// turned 90 degrees clockwise), the trimmed-away margins (offset and original size) and
/// optional nine-slice insets. Retains its texture. Main thread only.
class SpriteFrame : public Ref {
public:
    /// The whole region `rect` (pixels, origin top-left) untrimmed and unturned. Autoreleased;
    /// null without a texture.
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    /// `rect` is the stored region (for a turned frame w and h are those of the turned region),
    /// `offset` the trimmed rectangle's centre from the original picture's centre (pixels, y
    /// up), `originalSize` the untrimmed picture's size (pixels).
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);

    Texture* getTexture() const { return texture_.get(); }
    /// The stored region in the texture, pixels, origin top-left, as in the sheet.
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    /// Size of the untrimmed picture in points: the content size of a sprite showing the frame.
    const Size& getOriginalSize() const { return originalSize_; }
    /// Size of the stored pixels as the picture stands (unturned), in points.
    Size getTrimmedSize() const;
    /// Where the stored pixels sit inside the original picture: points, origin bottom-left.
    Rect getTrimmedRect() const;
    /// Texture coordinate (0 to 1) of the point at fractions (`u` rightwards, `v` upwards) of the
    /// trimmed picture as it stands.
    Vec2 textureCoordAt(float u, float v) const;

    /// True when the sheet gave insets for this frame.
    bool hasInsets() const { return insets_.has_value(); }
    /// The sheet's insets, or a third of each side of the original picture.
    NineSliceInsets getInsets() const;
    void setInsets(const NineSliceInsets& insets) { insets_ = insets; }

private:
    SpriteFrame() = default;

    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::optional<NineSliceInsets> insets_;
};

}  // namespace engine
