#pragma once

#include "engine/menu/MenuItem.h"

namespace engine {
class Label;
}

/// A button in the score board's style: the message `key` (its key when the messages have none)
/// in the "game-over-button" face on a stretched "button.png", `widthFactor` times the text's
/// width and at least `minimumWidth` points wide. Null when the face or the picture is missing.
/// The game-over buttons and the pause dialog's share it, so the two screens match.
engine::MenuItem* makeTextButton(const char* key, float widthFactor, float minimumWidth,
                                 engine::MenuItem::Callback callback);
/// The same with its label made already (the theme's "game-over-button" label of its text).
engine::MenuItem* makeTextButton(engine::Label* label, float widthFactor, float minimumWidth,
                                 engine::MenuItem::Callback callback);
/// The face of the buttons' labels.
inline constexpr const char* TEXT_BUTTON_STYLE = "game-over-button";
