#pragma once

#include "engine/core/Application.h"

/// A small stand-alone application that shows the engine at work (a gradient, a spinning and
/// a sliding square, a square that follows the finger). The desktop program runs it when no
/// game is linked.
class ShowcaseApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
