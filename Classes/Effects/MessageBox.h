#pragma once

namespace engine {
class Node;
}

/// The game's short message: a box with a text that bounces up from below the screen, stays a
/// moment just above the bottom edge, fades out and removes itself. Several may be up at once
/// (a stage message and a bonus message, say). Main thread only.
class MessageBox {
public:
    /// Shows `text` in the theme style `styleKey` on `stage` after `delay` seconds.
    static void show(engine::Node& stage, const char* text, const char* styleKey, float delay);
};
