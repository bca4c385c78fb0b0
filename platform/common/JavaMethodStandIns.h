#pragma once

#include <functional>
#include <string>

/// The hosts' stand-ins for the app's Java methods, registered with engine::JavaBridge:
/// "openWebURL" of "com/vantrel/UrlOpener" hands http and https links to the host's launcher
/// (the system browser on the desktop, a new tab in the browser); "hideAd", "showAd" and
/// "showInterstitialAd" of the main activity do nothing (no ads here).
class JavaMethodStandIns {
public:
    /// Opens a URL already checked by `isOpenableUrl`; returns whether it was handed on.
    using UrlLauncher = std::function<bool(const std::string& url)>;

    /// Registers every stand-in. `launcher` opens the links (tests pass one that records).
    static void registerAll(const UrlLauncher& launcher);

    /// True for an http or https URL without spaces or control characters.
    static bool isOpenableUrl(const std::string& url);
    /// Raises engine::Application::LINK_FAILED_EVENT (the game then says so on screen).
    static void reportLinkFailed();

    /// Class path of the app's main activity (a build setting).
    static const char* mainActivityClassPath();
};
