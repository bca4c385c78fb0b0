#pragma once

namespace engine {

/// Key codes delivered to keyboard listeners. The values are the engine's own, stable across
/// platforms: the game only compares against these names (and the menu key's value 18).
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Escape = 7,
    Enter = 8,
    Space = 9,
    Left = 10,
    Right = 11,
    Up = 12,
    Down = 13,
    /// The platform's menu key (Android's hardware menu button).
    Menu = 18,
    /// A second settings key of the desktop (F1).
    Settings = 19,
    /// Toggles fullscreen on the desktop; handled by the host, also delivered to listeners.
    F11 = 20,
    Other = 99,
};

}  // namespace engine
