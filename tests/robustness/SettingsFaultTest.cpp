// The settings store when saving fails: a full disk, a file that cannot be replaced. Nothing
// already stored is lost and the values in memory stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "EngineFixture.h"
#include "platform/SettingsStore.h"

namespace {

std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SettingsFaultTest, FullDiskAtFlushKeepsTheStoredFileAndTheValuesInMemory) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to stand for a full disk";
    testsupport::TempDir dir;
    testsupport::LogCapture log;
    {
        engine::SettingsStore store(dir.path().string());
        store.setIntegerForKey("best-kravix", 1000);
        store.setBoolForKey("level2", true);
        ASSERT_TRUE(store.flush());
    }
    const std::filesystem::path file = dir.path() / "settings.xml";
    const std::string before = contentOf(file);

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
    std::filesystem::permissions(dir.path() / "settings.xml", std::filesystem::perms::owner_read);
    engine::SettingsStore store(dir.path().string());
    EXPECT_EQ(store.getIntegerForKey("best-kravix"), 77);
    store.setIntegerForKey("best-kravix", 78);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(engine::SettingsStore(dir.path().string()).getIntegerForKey("best-kravix"), 78);
}

}  // namespace
