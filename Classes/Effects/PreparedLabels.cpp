/*
 * Spreads the cost of rendering styled text over the frames before it is shown. Requests wait in
 * one list; each preparing call turns the oldest into a rendered label in a second list, and
 * taking a label moves it from there to the caller. Nothing here runs by itself, so the caller
 * orders, then prepares once per label, then takes; a label not ready by then is built on the
 * spot. Labels are matched by look alone, and the density affects only the rendering.
 */
#include "Effects/PreparedLabels.h"

#include <algorithm>

#include "LibVantrel/Theme.h"
#include "engine/core/AffineTransform.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

PreparedLabels::PreparedLabels() = default;

// Defined here because the header only declares Label, while destroying the held references can
// need the whole class.
PreparedLabels::~PreparedLabels() = default;

void PreparedLabels::order(const Look& look, float pixelsPerPoint, std::size_t copies) {
    const auto same = [&look](const auto& entry) { return entry.look == look; };
    const auto there = static_cast<std::size_t>(std::count_if(orders_.begin(), orders_.end(), same) +
                                                std::count_if(prepared_.begin(), prepared_.end(), same));
    // Asking for 2 copies when one is waiting or prepared adds one order; asking again adds none.
    for (std::size_t i = there; i < copies; ++i) orders_.push_back(Order{look, pixelsPerPoint});
}

bool PreparedLabels::prepareNext() {
    if (orders_.empty()) return false;
    const Order next = orders_.front();
    orders_.erase(orders_.begin());
    engine::Label* label = make(next.look);
    // The order is used up even though no label came of it, so a caller looping until false still
    // reaches the end.
    if (label == nullptr) return true;
    label->updateBitmap(next.pixelsPerPoint);
    prepared_.push_back(Prepared{next.look, label});
    return true;
}

bool PreparedLabels::isPrepared(const Look& look) const {
    return std::any_of(prepared_.begin(), prepared_.end(),
                       [&look](const Prepared& entry) { return entry.look == look; });
}

engine::Label* PreparedLabels::take(const Look& look) {
    const auto found =
        std::find_if(prepared_.begin(), prepared_.end(), [&look](const Prepared& entry) { return entry.look == look; });
    if (found == prepared_.end()) {
        // Needed now: the order for it would only render a label nobody takes.
        const auto waiting =
            std::find_if(orders_.begin(), orders_.end(), [&look](const Order& entry) { return entry.look == look; });
        if (waiting != orders_.end()) orders_.erase(waiting);
        return make(look);
    }
    engine::Label* label = found->label.get();
    // Handed over as a label fresh from the theme is: the frame's pool holds it until the
    // caller adds it to a parent.
    label->retain();
    label->autorelease();
    // This drops the list's own reference, so the retain above must come first.
    prepared_.erase(found);
    return label;
}

void PreparedLabels::clear() {
    orders_.clear();
    prepared_.clear();
}

float PreparedLabels::pixelsPerPointUnder(const engine::Node& parent, float scale) {
    // The scale is a separate factor, so the node in between need not be on the stage yet.
    return engine::Label::pixelsPerPointFor(parent.getNodeToWorldTransform()) * scale;
}

engine::Label* PreparedLabels::make(const Look& look) {
    engine::Label* label = Vantrel::Theme::getInstance()->labelWithFontStyleKey(look.style, look.text);
    if (label == nullptr) return nullptr;
    label->setHorizontalAlignment(look.horizontal);
    label->setVerticalAlignment(look.vertical);
    return label;
}
