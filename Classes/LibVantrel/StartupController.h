#pragma once

namespace Vantrel {

/// The start-up steps run once at launch: resource search order, design resolution, theme and
/// message table. Main thread only.
class StartupController {
public:
    StartupController() = delete;

    /// Logs the writable path between two rules, then runs the three steps below in order.
    static void startup();
    /// Search order "ttf", "audio", "hd", "hd/icons" (assets are named by bare file name) and
    /// the 1920 x 1080 fixed-height design resolution.
    static void setupResourceDirs();
    /// Creates the theme ("theme.xml").
    static void loadTheme();
    /// Creates the message table ("messages.xml").
    static void loadMessages();
};

}  // namespace Vantrel
