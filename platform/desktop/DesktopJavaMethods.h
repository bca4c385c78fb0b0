#pragma once

#include <string>

/// The desktop's side of the Java-method stand-ins (JavaMethodStandIns): links go to the
/// system browser through xdg-open.
class DesktopJavaMethods {
public:
    /// Registers every stand-in with `launchInBrowser` as the link opener.
    static void registerAll();

    /// Starts "xdg-open URL" as its own process (no shell, so nothing in the URL is
    /// interpreted). Returns false when the process cannot be started.
    static bool launchInBrowser(const std::string& url);

    /// Looks at the link openers started so far: each that has ended with a failure (xdg-open
    /// found no browser) is logged and raises engine::Application::LINK_FAILED_EVENT. Called
    /// once a frame by the host.
    static void reportFailedLaunches();
};
