#pragma once

#include <memory>

#include "engine/core/Application.h"

/// Creates the game's application object. The game defines it (Classes/AppEntry.cpp); until a
/// game is linked, the desktop program falls back to a weak definition that returns the
/// engine showcase.
std::unique_ptr<engine::Application> createGameApplication();
