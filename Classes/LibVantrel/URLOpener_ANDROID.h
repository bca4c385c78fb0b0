#pragma once

namespace Vantrel {

/// The app side of the URL opener: the static Java method "openWebURL" of
/// "com/vantrel/UrlOpener", reached through the engine's Java bridge (on the desktop the
/// bridge's stand-in opens http and https links in the browser). Main thread only.
class URLOpener_ANDROID {
public:
    URLOpener_ANDROID() = delete;

    /// "android".
    static const char* getPlatform();
    /// Hands `url` to the Java method; nothing happens when the method cannot be found.
    static void openUrl(const char* url);
};

}  // namespace Vantrel
