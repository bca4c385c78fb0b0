// The settings store when saving fails: a full disk, a file that cannot be replaced. Nothing
// already stored is lost and the values in memory stay.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "EngineFixture.h"
#include "ErrorLogCheck.h"
#include "engine/platform/SettingsStore.h"

namespace {

// Binary mode keeps the before-and-after comparison byte for byte. A file that cannot be opened
// gives an empty string, not an error.
std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SettingsFaultTest, FullDiskAtFlushKeepsTheStoredFileAndTheValuesInMemory) {
    // Declared ahead of the skip: a skipped test is not failed for a declared line that never
    // came. The stars absorb the temporary directory, whose name differs from run to run.
    testsupport::expectErrorLog(
        "SettingsStore: could not save * (cannot write *settings.xml.tmp: No space left on device); the settings stay "
        "in memory");
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to stand for a full disk";
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    {
        // This store ends with the block, so the one below starts from what reached the disk.
        engine::SettingsStore store(dir.path().string());
        store.setIntegerForKey("best-kravix", 1000);
        store.setBoolForKey("level2", true);
        ASSERT_TRUE(store.flush());
    }
    const std::filesystem::path file = dir.path() / "settings.xml";
    const std::string before = contentOf(file);

    // Loads best-kravix as 1000 and then holds 2000 in memory only, so disk and memory differ when
    // the save fails.
    engine::SettingsStore store(dir.path().string());
    store.setIntegerForKey("best-kravix", 2000);
    // The save writes its temporary file first; here every byte of it meets a full disk.
    std::filesystem::create_symlink("/dev/full", dir.path() / "settings.xml.tmp");
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(contentOf(file), before);
    EXPECT_EQ(store.getIntegerForKey("best-kravix"), 2000);
    EXPECT_TRUE(log.containsSubstring("settings.xml"));

    // Space again: the next save keeps everything.
    std::filesystem::remove(dir.path() / "settings.xml.tmp");
    EXPECT_TRUE(store.flush());
    // A new store sees only the file. The second store never set level2, so finding it true shows
    // the value was loaded from the first save and written out again.
    engine::SettingsStore reread(dir.path().string());
    EXPECT_EQ(reread.getIntegerForKey("best-kravix"), 2000);
    EXPECT_TRUE(reread.getBoolForKey("level2"));
}

TEST(SettingsFaultTest, ReadOnlySettingsFileStillLoadsAndIsReplacedOnSave) {
    testsupport::TempDir dir;
    {
        engine::SettingsStore store(dir.path().string());
        store.setIntegerForKey("best-kravix", 77);
        ASSERT_TRUE(store.flush());
    }
    // Takes write permission from the file but not from its directory; on POSIX, renaming another
    // file over it needs only the directory's.
    std::filesystem::permissions(dir.path() / "settings.xml", std::filesystem::perms::owner_read);
    engine::SettingsStore store(dir.path().string());
    EXPECT_EQ(store.getIntegerForKey("best-kravix"), 77);
    store.setIntegerForKey("best-kravix", 78);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(engine::SettingsStore(dir.path().string()).getIntegerForKey("best-kravix"), 78);
}

// Whatever stands in the settings file's place, the game starts on the defaults at normal
// memory: the thing is set aside with a warning and the next save writes a good file.
TEST(SettingsFaultTest, SomethingOtherThanASmallFileIsSetAsideNotRead) {
    // Four patterns serve five cases, since the link to /dev/zero and the named pipe give the same
    // reason. The pipe therefore still meets the second pattern when the /dev/zero case is
    // skipped.
    testsupport::expectErrorLog("settings.xml is damaged (a directory, not a file); moved it aside");
    testsupport::expectErrorLog("settings.xml is damaged (not a regular file); moved it aside");
    // 2097209 is the 2097152 x's written below plus 57 bytes of markup, 33 before them and 24
    // after; changing that markup changes this number.
    testsupport::expectErrorLog("settings.xml is damaged (larger than 1 MB (2097209 bytes)); moved it aside");
    testsupport::expectErrorLog(
        "settings.xml is damaged (cannot be opened: No such file or directory); moved it aside");
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"a directory", [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "inside"); },
         "a directory"},
        {"a link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "not a regular file"},
        {"a named pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "not a regular file"},
        {"a 2 MB file",
         [](const std::filesystem::path& p) {
             std::ofstream out(p, std::ios::binary);
             out << "<plist><dict><key>a</key><string>" << std::string(std::size_t{2} * 1024 * 1024, 'x')
                 << "</string></dict></plist>";
         },
         "larger than 1 MB"},
        {"a dangling link", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/no/such/file", p); },
         "cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::string(c.what) == "a link to /dev/zero" && !std::filesystem::exists("/dev/zero")) continue;
        // A new directory for each case keeps the name damaged-1 free, and a new capture keeps an
        // earlier case's line from satisfying this one.
        testsupport::TempDir dir;
        testsupport::LogCapture log;
        const std::filesystem::path file = dir.path() / "settings.xml";
        // A failed ASSERT inside `make` leaves only that lambda; the checks below still run.
        c.make(file);
        {
            engine::SettingsStore store(dir.path().string());
            EXPECT_EQ(store.getIntegerForKey("best-kravix", 5), 5);
            EXPECT_TRUE(log.containsSubstring(c.reason)) << "no warning saying why";
            // symlink_status looks at the link itself. Following the dangling link would report
            // nothing there even though it was moved.
            EXPECT_TRUE(
                std::filesystem::exists(std::filesystem::symlink_status(dir.path() / "settings.xml.damaged-1")));
            store.setIntegerForKey("best-kravix", 300);
            EXPECT_TRUE(store.flush());
        }
        EXPECT_EQ(engine::SettingsStore(dir.path().string()).getIntegerForKey("best-kravix"), 300);
    }
}

// One value out of range costs that value only; everything else stored is kept.
TEST(SettingsFaultTest, ANumberOutOfRangeIsLeftOutAndTheRestKept) {
    // Two numbers of 20 digits, beyond any 64-bit integer, then digits with trailing text, then no
    // digits at all.
    const char* values[] = {"99999999999999999999", "-99999999999999999999", "12abc", ""};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        testsupport::TempDir dir;
        testsupport::LogCapture log;
        {
            std::ofstream out(dir.path() / "settings.xml", std::ios::binary);
            out << "<plist><dict><key>best-kravix</key><integer>" << value
                << "</integer><key>level2</key><true/><key>ratio</key><real>1e999</real>"
                   "<key>language</key><string>fr</string></dict></plist>";
        }
        engine::SettingsStore store(dir.path().string());
        // -1 tells a left-out value from a partly read one: taking the leading digits of 12abc
        // would give 12.
        EXPECT_EQ(store.getIntegerForKey("best-kravix", -1), -1);
        // 1e999 is past the largest double, about 1.8e308, so the default comes back.
        EXPECT_FLOAT_EQ(store.getFloatForKey("ratio", 0.5f), 0.5f);
        EXPECT_TRUE(store.getBoolForKey("level2"));
        EXPECT_EQ(store.getStringForKey("language"), "fr");
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.xml.damaged-1"));
        // The test declares no error line, so the lines naming the two keys must be logged below
        // error level.
        EXPECT_TRUE(log.containsSubstring("\"best-kravix\""));
        EXPECT_TRUE(log.containsSubstring("\"ratio\""));
    }
}

}  // namespace
