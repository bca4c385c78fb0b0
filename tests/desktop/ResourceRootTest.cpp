// Where the desktop program looks for its resources.
#include <gtest/gtest.h>

#include <filesystem>

#include "DesktopHost.h"
#include "EngineFixture.h"

namespace {

TEST(DesktopHostResources, ChosenDirectoryThenInstalledTreeThenSourceTree) {
    testsupport::TempDir prefix;
    std::filesystem::create_directories(prefix.path() / "bin");
    const std::string bin = (prefix.path() / "bin").string() + "/";
    DesktopOptions options;
    EXPECT_EQ(DesktopHost::resolveResourceRoot(options, bin), GRUBBIT_RESOURCE_DIR);
    std::filesystem::create_directories(prefix.path() / "share" / "grubbit" / "Resources");
    EXPECT_EQ(DesktopHost::resolveResourceRoot(options, bin),
              (std::filesystem::canonical(prefix.path()) / "share" / "grubbit" / "Resources").string());
    options.resourceDirectory = "/somewhere/else";
    EXPECT_EQ(DesktopHost::resolveResourceRoot(options, bin), "/somewhere/else");
}

TEST(DesktopHostResources, ProgramInGamesFindsTheSameInstalledTree) {
    // The Debian package puts the program in /usr/games instead of /usr/bin.
    testsupport::TempDir prefix;
    std::filesystem::create_directories(prefix.path() / "games");
    std::filesystem::create_directories(prefix.path() / "share" / "grubbit" / "Resources");
    EXPECT_EQ(DesktopHost::resolveResourceRoot(DesktopOptions{}, (prefix.path() / "games").string() + "/"),
              (std::filesystem::canonical(prefix.path()) / "share" / "grubbit" / "Resources").string());
}

// A root given relative to the working directory is made absolute at start: the search paths
// take an absolute name as it is, and a relative one was searched for again under the root.
TEST(DesktopHostResources, ARelativeChosenDirectoryBecomesAbsolute) {
    DesktopOptions options;
    options.resourceDirectory = "Resources/./hd/..";
    const std::string root = DesktopHost::resolveResourceRoot(options, {});
    EXPECT_EQ(root, (std::filesystem::current_path() / "Resources").string());
}

}  // namespace
