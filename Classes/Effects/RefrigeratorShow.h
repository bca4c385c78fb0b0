#pragma once

#include <functional>

#include "engine/scene/NodeHandle.h"

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

/// The refrigerator's ice: an overlay of ice panes, tinted layers and falling snow that frosts
/// the screen for about 10.7 s. A renewed refrigerator replaces the overlay, which starts
/// frosted, and its time starts again.
///
/// The show owns the overlay and its timing; the slow motion itself is the game scene's, which
/// the show tells when the ice melts. The overlay is a child of `stage`, the game layer, which
/// outlives the show's actions. Main thread only.
class RefrigeratorShow {
public:
    struct Callbacks {
        /// A piece of the ice has held its time and gone (the first one ends the slow motion;
        /// the later ones only remove their pieces).
        std::function<void()> iceMelted;
    };

    RefrigeratorShow(engine::Node& stage, Callbacks callbacks);
    RefrigeratorShow(const RefrigeratorShow&) = delete;
    RefrigeratorShow& operator=(const RefrigeratorShow&) = delete;

    /// Replaces any overlay with a new one and runs its fades. `renewed`: a refrigerator is
    /// still running, so the new panes start opaque and the tints part of the way.
    void start(bool renewed);

    /// Runs `action` on a piece of the overlay, then holds it and lets it melt.
    void mainIceAction(engine::Node* node, engine::FiniteTimeAction* action);
    /// Wait `delayBefore`, fade to `opacity` (0 to 255) in `fadeTime`, wait `holdAfter`.
    static engine::FiniteTimeAction* iceFadeIn(float fadeTime, float delayBefore, float holdAfter, int opacity);
    /// Fade out in `fadeTime`, wait `delayAfter`.
    static engine::FiniteTimeAction* iceFadeOut(float fadeTime, float delayAfter);
    /// `iceFadeIn` with the same arguments, then `iceFadeOut(fadeTime, 0)`.
    static engine::FiniteTimeAction* iceFadeInThenFadeOut(float fadeTime, float delayBefore, float holdAfter,
                                                          int opacity);

    /// The overlay's container: it stays, empty, until the next refrigerator.
    engine::Node* getIceLayer() const { return iceLayer_.get(); }

private:
    engine::Node& stage_;
    Callbacks callbacks_;
    /// A child of the stage; the next `start` removes it.
    engine::NodeHandle<engine::Node> iceLayer_;
};
