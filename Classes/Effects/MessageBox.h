#pragma once

#include "Effects/PreparedLabels.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

/// The game's short message: a box with a text that bounces up from below the screen, stays a
/// moment just above the bottom edge, fades out and removes itself. Several may be up at once
/// (a stage message and a bonus message, say). Main thread only.
class MessageBox {
public:
    /// Shows `text` in the theme style `styleKey` on `stage` after `delay` seconds.
    static void show(engine::Node& stage, const char* text, const char* styleKey, float delay);
    /// The same with the text's label made already (as `labelLook` describes it); null shows
    /// the box alone.
    static void show(engine::Node& stage, engine::Label* label, float delay);

    /// What the label of `text` in `styleKey` looks like in the box.
    static PreparedLabels::Look labelLook(const char* text, const char* styleKey);
    /// The device pixels per point the box's label is drawn at on `stage`.
    static float labelPixelsPerPoint(const engine::Node& stage);

private:
    static void present(engine::Node& stage, engine::Sprite* box, engine::Label* label, float delay);
};
