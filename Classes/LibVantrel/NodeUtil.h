#pragma once

#include "engine/core/Types.h"

namespace engine {
class Node;
}

namespace Vantrel {

/// Relative placement and fitting of scene nodes. Positions are fractions (0 to 1) of the
/// parent's content size; a margin (may be null: none) is in points, width horizontal and
/// height vertical, and always pushes inward. The screen is the window size in points.
/// Stateless; main thread only.
class NodeUtil {
public:
    NodeUtil() = delete;

    // --- inside the parent ----------------------------------------------------------------
    /// Where `node` would stand so that the point at `relative` of its bounding box lies on the
    /// point at `relative` of its parent, moved inward by `margin`. Does not move the node.
    static engine::Vec2 placementWhenAt(const engine::Node* node, const engine::Vec2& relative,
                                        const engine::Size* margin = nullptr);
    static void placeOn(engine::Node* node, const engine::Vec2& relative, const engine::Size* margin = nullptr);
    static void placeOnTopLeft(engine::Node* node, const engine::Size* margin = nullptr);
    static void placeOnTopCenter(engine::Node* node, const engine::Size* margin = nullptr);
    static void placeOnTopRight(engine::Node* node, const engine::Size* margin = nullptr);
    static void placeOnMiddleLeft(engine::Node* node, const engine::Size* margin = nullptr);
    static void placeOnMiddleCenter(engine::Node* node, const engine::Size* margin = nullptr);
    static void placeOnMiddleRight(engine::Node* node, const engine::Size* margin = nullptr);
    static void placeOnBottomLeft(engine::Node* node, const engine::Size* margin = nullptr);
    static void placeOnBottomCenter(engine::Node* node, const engine::Size* margin = nullptr);
    static void placeOnBottomRight(engine::Node* node, const engine::Size* margin = nullptr);

    // --- next to another node (both share a parent) ---------------------------------------
    /// Moves `node` by `direction` (each axis -1, 0 or 1) of its own size from the lower-left
    /// corner of `reference`; -1 puts it outside, left of or below the reference.
    static void snap(engine::Node* node, const engine::Node* reference, const engine::Vec2& direction,
                     const engine::Size* margin = nullptr);
    static void snapToTopLeft(engine::Node* node, const engine::Node* reference, const engine::Size* margin = nullptr);
    static void snapToTopCenter(engine::Node* node, const engine::Node* reference,
                                const engine::Size* margin = nullptr);
    static void snapToTopRight(engine::Node* node, const engine::Node* reference, const engine::Size* margin = nullptr);
    static void snapToMiddleLeft(engine::Node* node, const engine::Node* reference,
                                 const engine::Size* margin = nullptr);
    static void snapToMiddleCenter(engine::Node* node, const engine::Node* reference,
                                   const engine::Size* margin = nullptr);
    static void snapToMiddleRight(engine::Node* node, const engine::Node* reference,
                                  const engine::Size* margin = nullptr);
    static void snapToBottomLeft(engine::Node* node, const engine::Node* reference,
                                 const engine::Size* margin = nullptr);
    static void snapToBottomCenter(engine::Node* node, const engine::Node* reference,
                                   const engine::Size* margin = nullptr);
    static void snapToBottomRight(engine::Node* node, const engine::Node* reference,
                                  const engine::Size* margin = nullptr);

    // --- scale factors (content sizes; nothing changes) -----------------------------------
    /// `fraction` 1.0 means 100 %. A node of zero size on the axis gives infinity.
    static float scaleWhenFittingPercentOfScreenHeight(const engine::Node* node, float fraction);
    static float scaleWhenFittingPercentOfScreenWidth(const engine::Node* node, float fraction);
    static float scaleWhenFittingPercentOfOtherNodeHeight(const engine::Node* node, const engine::Node* other,
                                                          float fraction);
    static float scaleWhenFittingPercentOfOtherNodeWidth(const engine::Node* node, const engine::Node* other,
                                                         float fraction);
    /// The scales at which the content size of `node` fills the bounding box of `reference`, or
    /// the screen when `reference` is null.
    static void scaleWhenFittingToSize(const engine::Node* node, const engine::Node* reference, float& scaleX,
                                       float& scaleY);
    /// `scale`, or less where the node at that uniform scale would be wider or taller than
    /// `fraction` of the screen: the largest scale, up to `scale`, at which it fits. A node
    /// without content keeps `scale`.
    static float scaleWhenFittingInsideScreen(const engine::Node* node, float scale, float fraction);
    /// The share of the screen's width and height a dialog covers at most: its close button,
    /// centred on a corner, stands out over the rest.
    static constexpr float DIALOG_SCREEN_SHARE = 0.9f;

    // --- fitting (these change the node) --------------------------------------------------
    /// Stretches `node` over `reference` (or the screen); the aspect ratio is not kept.
    static void fitToSize(engine::Node* node, const engine::Node* reference);
    static void fitToScreen(engine::Node* node);
};

}  // namespace Vantrel
