#pragma once

namespace Vantrel {

/// Web links by name, read from "urls.xml" on first use ("rate-me" and each other game's key,
/// stored in the file with the suffix "." + platform word), and the opening of a URL through
/// the app's Java side. Main thread only.
class URLOpener {
public:
    URLOpener() = delete;

    /// Fills the dictionary from "urls.xml" unless it already holds an entry (so a file that
    /// yields nothing is read again next time).
    static void loadUrlsIntoUrlsDictionary();
    /// The URL of `name` on this platform, or null. The text belongs to the dictionary and stays
    /// valid for the life of the process.
    static const char* getUrlFromUrlsDictionaryWithKey(const char* name);
    /// "android".
    static const char* getPlatform();
    /// Shows `url` to the player (must not be null).
    static void openUrl(const char* url);

    /// Forgets every entry, so that the next lookup reads the file again. For tests.
    static void resetUrlsDictionary();
};

}  // namespace Vantrel
