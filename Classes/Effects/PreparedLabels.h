#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/text/TextAlignment.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

/// Labels of theme styles built, with their text rendered, in frames before the one that first
/// shows them. A text with an outline and a shadow takes 1-3 ms to render; the game's end shows
/// eight or nine such labels at once, which rendered at their first drawing held that frame up
/// by 15-17 ms.
///
/// A label is ordered by what it will look like and by the device pixels per point it will be
/// drawn at; `prepareNext` builds and renders one order; `take` hands a label to the code that
/// shows it, which places it as it would place one fresh from the theme. A label that is drawn
/// at another size after all, or changed after it was taken, renders again at its first
/// drawing, as a fresh one does. Main thread only.
class PreparedLabels {
public:
    /// A label as the theme makes it for `style` and `text`, with these alignments.
    struct Look {
        std::string style;
        std::string text;
        engine::TextHAlignment horizontal = engine::TextHAlignment::Left;
        engine::TextVAlignment vertical = engine::TextVAlignment::Top;

        bool operator==(const Look&) const = default;
    };

    PreparedLabels();
    ~PreparedLabels();
    PreparedLabels(const PreparedLabels&) = delete;
    PreparedLabels& operator=(const PreparedLabels&) = delete;

    /// Asks for `copies` labels of `look` that will be drawn at `pixelsPerPoint`, less those of
    /// that look ordered or prepared already.
    void order(const Look& look, float pixelsPerPoint, std::size_t copies = 1);
    /// Builds and renders the oldest order. False when no order was waiting.
    bool prepareNext();
    bool hasOrders() const { return !orders_.empty(); }
    /// Whether a label of `look` is prepared and not taken yet.
    bool isPrepared(const Look& look) const;
    /// A label of `look`: one prepared for it, else one made now (and one order still waiting
    /// for that look is dropped). Autoreleased, as the theme's labels are; null when the theme
    /// makes none.
    engine::Label* take(const Look& look);
    /// Drops every order and every label not taken.
    void clear();

    /// The device pixels per point at which a label under `parent`, in a node of scale
    /// `scale` between the two (1 for none), is drawn, as the label works it out when drawn.
    static float pixelsPerPointUnder(const engine::Node& parent, float scale);

private:
    struct Order {
        Look look;
        float pixelsPerPoint = 1.0f;
    };
    struct Prepared {
        Look look;
        engine::RefPtr<engine::Label> label;
    };

    /// A label of `look` fresh from the theme. Autoreleased or null.
    static engine::Label* make(const Look& look);

    std::vector<Order> orders_;  // oldest first
    std::vector<Prepared> prepared_;
};
