/*
 * Saves settings to a settings.xml in a temporary directory and checks what reaches the disk and
 * what stays in memory. Values are set in memory, then written by a synchronous flush or a
 * background one. To see what was really saved, the tests open a second store on the same
 * directory, which has only the file to go by. Failures are provoked with damaged files, or with a
 * directory sitting where the temporary file must be created.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "EngineFixture.h"
#include "ErrorLogCheck.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"

namespace {

// Reads in binary mode so that bytes compare exactly. A file that cannot be opened gives an empty
// string, just as an empty file does.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST(SettingsStore, AbsentKeysGiveTheCallersDefaults) {
    testsupport::TempDir dir;
    engine::SettingsStore store(dir.path().string());
    EXPECT_TRUE(store.getBoolForKey("isSoundActive", true));
    EXPECT_EQ(store.getIntegerForKey("best-kravix", 0), 0);
    EXPECT_EQ(store.getStringForKey("language", ""), "");
    EXPECT_FLOAT_EQ(store.getFloatForKey("volume", 0.5f), 0.5f);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.xml"));  // reading writes nothing
}

TEST(SettingsStore, FlushedValuesSurviveIntoAFreshStore) {
    testsupport::TempDir dir;
    {
        // The block ends this store before the next one opens, so the values below can come only
        // from the file.
        engine::SettingsStore store(dir.path().string());
        store.setBoolForKey("isSoundActive", false);
        store.setBoolForKey("level4", true);
        store.setIntegerForKey("best-kravix", 1234);
        store.setIntegerForKey("lastTimePlayed", -5);
        store.setFloatForKey("volume", 0.1f);
        store.setStringForKey("language", "sp");
        store.setStringForKey("odd", "<&> \"quoted\"\n  日本語 ");
        store.setStringForKey("blank", "  ");
        store.setIntegerForKey("gone", 1);
        // Set and deleted before the same flush, so the key must not reach the file: the read
        // below gets its default, 77.
        store.deleteValueForKey("gone");
        ASSERT_TRUE(store.flush());
    }
    engine::SettingsStore again(dir.path().string());
    EXPECT_FALSE(again.getBoolForKey("isSoundActive", true));
    EXPECT_TRUE(again.getBoolForKey("level4"));
    EXPECT_EQ(again.getIntegerForKey("best-kravix"), 1234);
    EXPECT_EQ(again.getIntegerForKey("lastTimePlayed"), -5);
    // An exact comparison: the text written for 0.1f must read back as the very same float.
    EXPECT_EQ(again.getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(again.getStringForKey("language"), "sp");
    EXPECT_EQ(again.getStringForKey("odd"), "<&> \"quoted\"\n  日本語 ");
    EXPECT_EQ(again.getStringForKey("blank"), "  ");
    EXPECT_EQ(again.getIntegerForKey("gone", 77), 77);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.xml.tmp"));
}

TEST(SettingsStore, AValueOfAnotherKindGivesTheDefault) {
    testsupport::TempDir dir;
    engine::SettingsStore store(dir.path().string());
    store.setStringForKey("howManyStars", "five");
    EXPECT_EQ(store.getIntegerForKey("howManyStars", 3), 3);
    store.setIntegerForKey("language", 4);
    EXPECT_EQ(store.getStringForKey("language", "en"), "en");
    store.setIntegerForKey("count", 2);
    // The one mismatch here that converts: a stored int 2 is readable as the float 2.0.
    EXPECT_FLOAT_EQ(store.getFloatForKey("count"), 2.0f);
}

TEST(SettingsStore, TheFileIsReadOnFirstUseNotAtConstruction) {
    testsupport::TempDir dir;
    engine::SettingsStore store(dir.path().string());
    // Written after the store was constructed. A store that read in its constructor would have
    // found no file and missed the 9.
    dir.write("settings.xml", "<plist><dict><key>best-kravix</key><integer>9</integer></dict></plist>");
    EXPECT_EQ(store.getIntegerForKey("best-kravix"), 9);
}

TEST(SettingsStore, ADamagedFileIsSetAsideAndReported) {
    testsupport::expectErrorLog(
        "SettingsStore: * is damaged (*); moved it aside to *.damaged-2 and started from the defaults");
    // The last two are complete XML but still count as damaged: one has an array where the
    // settings dict belongs, the other a key without a value.
    const char* damaged[] = {
        "",
        "garbage \x01\x02",
        "<plist><dict><key>best-kravix</key><integer>9</integ",  // cut off mid-write
        "<plist><array><integer>1</integer></array></plist>",
        "<plist><dict><key>a</key></dict></plist>",
    };
    for (const char* content : damaged) {
        testsupport::TempDir dir;
        dir.write("settings.xml", content);
        // With the first name taken, the store must pick damaged-2 and leave the earlier file as
        // it was.
        dir.write("settings.xml.damaged-1", "an earlier one");
        testsupport::LogCapture log;
        engine::SettingsStore store(dir.path().string());
        // This first read loads the file and so triggers the move. Getting -1 also shows that
        // nothing is salvaged from the cut-off file, whose text still contains the 9.
        EXPECT_EQ(store.getIntegerForKey("best-kravix", -1), -1) << content;
        EXPECT_EQ(readFile(dir.path() / "settings.xml.damaged-2"), content);
        EXPECT_EQ(readFile(dir.path() / "settings.xml.damaged-1"), "an earlier one");
        EXPECT_TRUE(log.containsSubstring("settings.xml is damaged")) << content;
        EXPECT_TRUE(log.containsSubstring("moved it aside to " + (dir.path() / "settings.xml.damaged-2").string()));

        // Once the damaged file is out of the way, the same store must be able to save a new one.
        store.setIntegerForKey("best-kravix", 5);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(engine::SettingsStore(dir.path().string()).getIntegerForKey("best-kravix"), 5);
    }
}

TEST(SettingsStore, AFailedFlushKeepsMemoryAndTheOldFile) {
    testsupport::expectErrorLog(
        "SettingsStore: could not save * (cannot create *settings.xml.tmp: Is a directory); the settings stay in "
        "memory");
    testsupport::TempDir dir;
    engine::SettingsStore store(dir.path().string());
    store.setIntegerForKey("best-kravix", 10);
    ASSERT_TRUE(store.flush());
    // The file now holds 10. The failed flush below must leave exactly these bytes, while memory
    // already answers 20.
    const std::string before = readFile(dir.path() / "settings.xml");

    // A directory where the temporary file must go makes every write fail, even for root.
    std::filesystem::create_directory(dir.path() / "settings.xml.tmp");
    store.setIntegerForKey("best-kravix", 20);
    testsupport::LogCapture log;
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(log.containsSubstring("could not save"));
    EXPECT_TRUE(log.containsSubstring("the settings stay in memory"));
    EXPECT_EQ(store.getIntegerForKey("best-kravix"), 20);
    EXPECT_EQ(readFile(dir.path() / "settings.xml"), before);

    std::filesystem::remove(dir.path() / "settings.xml.tmp");
    // Nothing is set again before this retry, so the failed flush must have kept the 20 as still
    // to be saved.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(engine::SettingsStore(dir.path().string()).getIntegerForKey("best-kravix"), 20);
}

TEST(SettingsStore, BackgroundSavesLandInOrderAndNoneIsLost) {
    testsupport::TempDir dir;
    {
        engine::SettingsStore store(dir.path().string());
        // A burst, as when the blender brings several pick-ups in one frame: the newest wins.
        for (int count = 1; count <= 20; ++count) {
            store.setIntegerForKey("life_10times", count);
            store.flushInBackground();
        }
        // A synchronous save after background ones is not overtaken by them.
        store.setIntegerForKey("best-kravix", 7);
        ASSERT_TRUE(store.flush());
        // Read while the first store is still alive: when flush returns, the file must already
        // hold the last value of the burst, 20.
        EXPECT_EQ(engine::SettingsStore(dir.path().string()).getIntegerForKey("life_10times"), 20);

        store.setIntegerForKey("life_10times", 21);
        store.flushInBackground();
        // The store's end waits for the write it was asked for.
    }
    engine::SettingsStore again(dir.path().string());
    // 21 was handed over just before the store was destroyed, and 7 was saved earlier. Both must
    // be there, so the last background write may not drop older keys.
    EXPECT_EQ(again.getIntegerForKey("life_10times"), 21);
    EXPECT_EQ(again.getIntegerForKey("best-kravix"), 7);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.xml.tmp"));
}

TEST(SettingsStore, AFailedBackgroundSaveIsLoggedAndTheNextOneWrites) {
    // Two messages are expected because two saves fail: the background one promises another try,
    // and the synchronous one after it reports that the settings stay in memory.
    testsupport::expectErrorLog(
        "could not save * (cannot create *settings.xml.tmp: Is a directory); the next save tries again");
    testsupport::expectErrorLog("SettingsStore: could not save *; the settings stay in memory");
    testsupport::TempDir dir;
    // Declared outside the block, so it outlives the store and the background write that the store
    // finishes at its end.
    testsupport::LogCapture log;
    {
        engine::SettingsStore store(dir.path().string());
        store.setIntegerForKey("cleaver_10times", 1);
        ASSERT_TRUE(store.flush());
        const std::string before = readFile(dir.path() / "settings.xml");

        std::filesystem::create_directory(dir.path() / "settings.xml.tmp");
        store.setIntegerForKey("cleaver_10times", 2);
        store.flushInBackground();
        // A synchronous save waits for the background one, so its failure is logged by now.
        std::filesystem::path blocked = dir.path() / "settings.xml.tmp";
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(log.containsSubstring("could not save"));
        // The file still holds 1 from the first save, while memory holds 2.
        EXPECT_EQ(readFile(dir.path() / "settings.xml"), before);
        EXPECT_EQ(store.getIntegerForKey("cleaver_10times"), 2);

        std::filesystem::remove(blocked);
        // No value is set before this call, so it writes only if the failed saves left the 2
        // marked as unsaved. The block's end then waits for the write, and the check after it can
        // read the file.
        store.flushInBackground();
    }
    EXPECT_EQ(engine::SettingsStore(dir.path().string()).getIntegerForKey("cleaver_10times"), 2);
}

TEST(SettingsStore, SharedInstanceUsesTheWritableDirectory) {
    testsupport::TempDir dir;
    engine::FileUtils::getInstance()->setWritablePath(dir.path().string());
    // Drops an instance an earlier test may have left, so that the next getInstance creates one
    // after the writable path was set.
    engine::SettingsStore::destroyInstance();
    engine::SettingsStore::getInstance()->setStringForKey("language", "fr");
    EXPECT_TRUE(engine::SettingsStore::getInstance()->flush());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "settings.xml"));
    // The shared instance must not carry this test's directory into later tests, so it is
    // destroyed before the path is set back and the temporary directory goes.
    engine::SettingsStore::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath("");
}

}  // namespace
