#pragma once

#include <memory>

#include "engine/core/Application.h"

/// Creates the game's application object. The game defines it (Classes/AppEntry.cpp).
std::unique_ptr<engine::Application> createGameApplication();
