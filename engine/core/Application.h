#pragma once

namespace engine {

/// The game's application object. The host creates exactly one and calls it on the three
/// occasions below, on the main thread.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Called once after the engine is initialised. Returns false to quit.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    /// Custom event the host raises when the player turns away from the game: the window lost
    /// the focus or is about to be minimised (raised before `applicationDidEnterBackground`).
    /// A game under way pauses on it and waits for the player to resume.
    static constexpr const char* LOST_FOCUS_EVENT = "Application_lost_focus";

    /// Custom event the host raises when a web page it was asked to open cannot be shown (no
    /// program to open it, no browser): the game tells the player on screen.
    static constexpr const char* LINK_FAILED_EVENT = "Application_link_failed";

    /// The single instance, or null before it exists.
    static Application* getInstance();
};

}  // namespace engine
