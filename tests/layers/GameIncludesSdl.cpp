// Compiled by the layers.game_cannot_include_sdl test with the game's include paths; it must
// stop at the SDL include.
#include "LibVantrel/Theme.h"
#include "engine/render/Sprite.h"

#include <SDL.h>
