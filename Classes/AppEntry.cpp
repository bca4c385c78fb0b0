// The host asks for the game's single application object through this function.
#include <memory>

#include "GameApp.h"

std::unique_ptr<engine::Application> createGameApplication();

std::unique_ptr<engine::Application> createGameApplication() { return std::make_unique<GameApp>(); }
