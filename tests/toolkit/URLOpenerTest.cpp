/*
 * Checks how URLOpener reads "urls.xml" and finds a URL by name. Tests write the file into a
 * temporary directory, and the first lookup loads it into a dictionary shared by the whole
 * process. Once that dictionary holds a pair the file is not read again, so it has to be reset
 * between tests and before a new file can take effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "ErrorLogCheck.h"
#include "LibVantrel/URLOpener.h"
#include "ToolkitFixture.h"

using Vantrel::URLOpener;

namespace {

class URLOpenerTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // Pairs loaded by an earlier test would otherwise still answer lookups, and this test's
        // file would never be read.
        URLOpener::resetUrlsDictionary();
        // After the base SetUp, which points the search path at the toolkit fixtures.
        useSearchPath(files.path().string() + "/");
    }
    void TearDown() override {
        URLOpener::resetUrlsDictionary();
        ToolkitTest::TearDown();
    }

    /// Writes "urls.xml" with `entries` inside the dictionary element.
    void writeUrls(const std::string& entries) const {
        // A second dictionary follows the one under test in each file written here, so that a test
        // can check that its entry is ignored.
        files.write("urls.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" +
                                    entries +
                                    "\n</dict>\n<dict><key>second-dict.android</key><string>no</string></dict>\n"
                                    "</plist>\n");
    }

    static std::string lookup(const char* name) {
        // Null is turned into the text "<null>", because a std::string cannot be built from a null
        // pointer and the tests can then compare plain strings.
        const char* url = URLOpener::getUrlFromUrlsDictionaryWithKey(name);
        return url != nullptr ? url : "<null>";
    }

    testsupport::TempDir files;
};

}  // namespace

TEST_F(URLOpenerTest, LooksNamesUpWithThePlatformWordAdded) {
    writeUrls(
        "<key>rate-me.android</key><string>https://example.test/rate</string>"
        "<key>rate-me.ios</key><string>https://example.test/ios</string>");
    EXPECT_STREQ(URLOpener::getPlatform(), "android");
    EXPECT_EQ(lookup("rate-me"), "https://example.test/rate");
    // The platform word is added to whatever is asked for, so this looks for
    // "rate-me.android.android".
    EXPECT_EQ(lookup("rate-me.android"), "<null>");
    EXPECT_EQ(lookup("Rate-Me"), "<null>");
    EXPECT_EQ(lookup("unknown"), "<null>");
    // Only the first child of the root is read.
    EXPECT_EQ(lookup("second-dict"), "<null>");
}

TEST_F(URLOpenerTest, PairsFormInEitherOrderAndBreakOnOtherElements) {
    struct Case {
        const char* entries;
        const char* name;
        const char* expected;
    };
    // A key or URL waits until its partner arrives, in either order. Another element in between
    // drops what is waiting: after <integer> the URL no longer belongs to "a". A second key
    // replaces the first, so with keys a and b before one URL, "b" gets it and "a" finds nothing.
    const Case cases[] = {
        {"<string>https://u/first</string><key>a.android</key>", "a", "https://u/first"},
        {"<key>a.android</key><integer>1</integer><string>https://u/x</string>", "a", "<null>"},
        {"<key>a.android</key><key>b.android</key><string>https://u/b</string>", "b", "https://u/b"},
        {"<key>a.android</key><key>b.android</key><string>https://u/b</string>", "a", "<null>"},
        // An empty key leaves nothing pending, so the URL pairs with the next key.
        {"<key>a.android</key><key/><string>https://u/c</string><key>c.android</key>", "c", "https://u/c"},
        {"<key>a.android</key><key/><string>https://u/c</string><key>c.android</key>", "a", "<null>"},
        {"<key>e.android</key><string>https://u/e?x=1&amp;y=2</string>", "e", "https://u/e?x=1&y=2"},
    };
    for (const Case& c : cases) {
        // Without the reset the pair from the previous case would keep the new file from being
        // read.
        URLOpener::resetUrlsDictionary();
        writeUrls(c.entries);
        EXPECT_EQ(lookup(c.name), c.expected) << c.entries << " / " << c.name;
    }
}

TEST_F(URLOpenerTest, FileIsReadOnceOnceItYieldsAPair) {
    writeUrls("<key>a.android</key><string>https://u/one</string>");
    EXPECT_EQ(lookup("a"), "https://u/one");
    writeUrls("<key>a.android</key><string>https://u/two</string><key>b.android</key><string>https://u/b</string>");
    // The old URL and the missing "b" together show that the rewritten file was not read, not even
    // to add new names.
    EXPECT_EQ(lookup("a"), "https://u/one");
    EXPECT_EQ(lookup("b"), "<null>");
}

TEST_F(URLOpenerTest, FileWithoutPairsIsReadAgainAtTheNextLookup) {
    // A key without a URL makes no pair, so the dictionary stays empty and the next lookup tries
    // the file again.
    writeUrls("<key>lonely.android</key>");
    EXPECT_EQ(lookup("lonely"), "<null>");
    writeUrls("<key>lonely.android</key><string>https://u/found</string>");
    EXPECT_EQ(lookup("lonely"), "https://u/found");
}

TEST_F(URLOpenerTest, MissingOrBrokenFileIsReportedAndFindsNothing) {
    testsupport::expectErrorLog("URLOpener.cpp function:loadUrlsIntoUrlsDictionary line:");
    testsupport::LogCapture log;
    // No file has been written yet, so this covers the missing one.
    EXPECT_EQ(lookup("rate-me"), "<null>");
    EXPECT_TRUE(log.contains("Assert failed: There was an error while reading urls XML file urls.xml"));

    // The closing tags are missing, so parsing fails even though the file holds a complete pair,
    // and that pair is not used. The file is tried again here because the first failure left the
    // dictionary empty.
    files.write("urls.xml", "<plist><dict><key>rate-me.android</key><string>https://u/r</string>");
    log.clear();
    EXPECT_EQ(lookup("rate-me"), "<null>");
    EXPECT_TRUE(log.contains("Assert failed: There was an error while reading urls XML file urls.xml"));
}
