#include "GameEntry.h"

#include "ShowcaseApp.h"

// Weak: the game's own definition, when linked, replaces this one.
__attribute__((weak)) std::unique_ptr<engine::Application> createGameApplication() {
    return std::make_unique<ShowcaseApp>();
}
