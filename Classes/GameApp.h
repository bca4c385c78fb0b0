#pragma once

#include "engine/core/Application.h"

/// The game's application object: the host creates exactly one and calls it at launch, when
/// the app goes to the background and when it comes back. Main thread only.
class GameApp : public engine::Application {
public:
    GameApp() = default;

    /// Makes the drawing surface if the host has none installed yet, sets the 1/60 s frame
    /// interval, runs the start-up steps and runs the first scene. Returns true.
    bool applicationDidFinishLaunching() override;
    /// Stops the frame loop: nothing is drawn, scheduled or animated until the app returns.
    /// Audio is left alone.
    void applicationDidEnterBackground() override;
    /// Restarts the frame loop; the running scene carries on where it stopped.
    void applicationWillEnterForeground() override;
};
