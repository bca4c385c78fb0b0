#pragma once

#include "InputEvent.h"

/// What every host does with the input it has translated. Main thread only.
namespace InputDispatch {

/// Hands a touch or a key to the engine's event dispatcher. Window changes and screenshot
/// requests are the host's own business: they are not passed on (false is answered for them).
bool toEngine(const InputEvent& event);

/// Tells the game that the player looked away (the window lost the focus, the page was hidden):
/// a game in play pauses and waits for the player.
void lostFocus();

}  // namespace InputDispatch
