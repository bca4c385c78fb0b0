#pragma once

#include <functional>
#include <string>

/// The desktop's stand-ins for the app's Java methods, registered with engine::JavaBridge:
/// "openWebURL" of "com/vantrel/UrlOpener" opens http and https links in the system browser;
/// "hideAd", "showAd" and "showInterstitialAd" of the main activity do nothing (no ads here).
class DesktopJavaMethods {
public:
    /// Opens a URL already checked by `isOpenableUrl`; returns whether it was handed on.
    using UrlLauncher = std::function<bool(const std::string& url)>;

    /// Registers every stand-in. `launcher` opens the links (tests pass one that records).
    static void registerAll(UrlLauncher launcher = launchInBrowser);

    /// True for an http or https URL without spaces or control characters.
    static bool isOpenableUrl(const std::string& url);
    /// Starts "xdg-open URL" as its own process (no shell, so nothing in the URL is
    /// interpreted). Returns false when the process cannot be started.
    static bool launchInBrowser(const std::string& url);

    /// Looks at the link openers started so far: each that has ended with a failure (xdg-open
    /// found no browser) is logged and raises engine::Application::LINK_FAILED_EVENT. Called
    /// once a frame by the host.
    static void reportFailedLaunches();
    /// Raises engine::Application::LINK_FAILED_EVENT.
    static void reportLinkFailed();

    /// Class path of the app's main activity (a build setting).
    static const char* mainActivityClassPath();
};
