#pragma once

#include <string>

#include "engine/core/Types.h"

/// One piece of input for the engine, in design points (y up), as the desktop host dispatches
/// it, records it and reads it from a replay script.
struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, KeyPress, KeyRelease, Screenshot, Window };
    /// What happened to the window (replayed as if the window system had done it).
    enum class WindowChange { Minimise, Restore, FocusLost, ToggleFullscreen };

    Kind kind = Kind::TouchDown;
    /// Tells fingers apart (0: the mouse and replayed touches).
    int touchId = 0;
    engine::Vec2 location;
    /// An engine::KeyCode value for key events.
    int keyCode = 0;
    /// The file of a screenshot request.
    std::string path;
    WindowChange window = WindowChange::Minimise;

    bool operator==(const InputEvent&) const = default;
};
