/*
 * Checks how file names are turned into paths and how files are read, using real files in
 * temporary directories. A relative name is tried in each search path in order and, within one
 * path, in each resolution folder before the bare root. A found path is remembered, so many tests
 * change files or search settings between reads and expect the next read to notice. The file
 * utilities are one shared instance, so the fixture saves its search settings first and puts them
 * back at the end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ErrorLogCheck.h"
#include "engine/platform/FileUtils.h"

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        files = engine::FileUtils::getInstance();
        // The settings must be saved before they are replaced below, as TearDown writes these
        // copies back for whatever test runs next.
        savedPaths = files->getSearchPaths();
        savedOrder = files->getSearchResolutionsOrder();
        files->setSearchPaths({root.path().string()});
        // The order matters to the tests: "audio" comes before "hd", and "hd/icons" shows that an
        // entry may be a nested folder.
        files->setSearchResolutionsOrder({"ttf", "audio", "hd", "hd/icons"});
    }
    void TearDown() override {
        files->setSearchPaths(savedPaths);
        files->setSearchResolutionsOrder(savedOrder);
    }

    std::string under(const std::string& relative) const { return (root.path() / relative).string(); }

    testsupport::TempDir root;
    engine::FileUtils* files = nullptr;
    std::vector<std::string> savedPaths;
    std::vector<std::string> savedOrder;
};

TEST_F(FileUtilsTest, ResolutionOrderDecidesWhichCopyIsFound) {
    root.write("hd/icons/only-icon.png", "icon");
    root.write("audio/both.mp3", "audio");
    root.write("hd/both.mp3", "hd");
    root.write("top.xml", "top");
    root.write("hd/top.xml", "hd top");

    EXPECT_EQ(files->fullPathForFilename("only-icon.png"), under("hd/icons/only-icon.png"));
    // Both folders hold the file, and "audio" wins because it stands before "hd" in the order.
    EXPECT_EQ(files->fullPathForFilename("both.mp3"), under("audio/both.mp3"));
    EXPECT_EQ(files->getStringFromFile("both.mp3"), "audio");
    // The bare root is tried after the folders, so the copy in "hd" hides the one beside it.
    EXPECT_EQ(files->fullPathForFilename("top.xml"), under("hd/top.xml"));
    EXPECT_EQ(files->fullPathForFilename("missing.png"), "");
    // A file that is not found gives an empty optional, which differs from a found file without
    // content.
    EXPECT_FALSE(files->getStringFromFile("missing.png"));
    EXPECT_FALSE(files->isFileExist("hd"));  // a directory is not a file
}

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderAndTheRootItselfLast) {
    testsupport::TempDir second;
    // This copy lies in "ttf", the first folder of the order, and still loses to the bare root of
    // the earlier search path: the path is decided before the folder.
    second.write("ttf/font.ttf", "second");
    root.write("font.ttf", "first root, no sub-directory");
    files->setSearchPaths({root.path().string(), second.path().string()});
    // The first search path wins even through its bare root.
    EXPECT_EQ(files->getStringFromFile("font.ttf"), "first root, no sub-directory");
    second.write("only-second.png", "x");
    EXPECT_EQ(files->fullPathForFilename("only-second.png"), (second.path() / "only-second.png").string());
}

TEST_F(FileUtilsTest, AFoundNameIsRememberedOnlyWhileItsFileAndTheSearchStay) {
    root.write("hd/levels.xml", "hd");
    root.write("levels.xml", "root");
    EXPECT_EQ(files->getStringFromFile("levels.xml"), "hd");

    // The remembered file went away: the next copy in the search order is found.
    std::filesystem::remove(under("hd/levels.xml"));
    EXPECT_EQ(files->getStringFromFile("levels.xml"), "root");
    std::filesystem::remove(under("levels.xml"));
    EXPECT_EQ(files->fullPathForFilename("levels.xml"), "");

    // A new search order is searched afresh, even for a name found before.
    root.write("levels.xml", "root");
    EXPECT_EQ(files->getStringFromFile("levels.xml"), "root");
    // "audio" ranked above the bare root in the old order too, but the remembered root copy still
    // stands. Setting the order is what makes the new copy visible.
    root.write("audio/levels.xml", "audio");
    files->setSearchResolutionsOrder({"audio"});
    EXPECT_EQ(files->getStringFromFile("levels.xml"), "audio");
    testsupport::TempDir other;
    other.write("levels.xml", "other");
    // The old root stays in the list as second entry, so the change of result comes from the new
    // order of the paths.
    files->setSearchPaths({other.path().string(), root.path().string()});
    EXPECT_EQ(files->getStringFromFile("levels.xml"), "other");
}

TEST_F(FileUtilsTest, OnlyRegularFilesAreRead) {
    std::filesystem::create_directories(under("hd/folder.xml"));
    // A folder with the wanted name does not count as a find.
    EXPECT_EQ(files->fullPathForFilename("folder.xml"), "");
    // An absolute path skips the search, so here the reading itself must turn the folder down.
    EXPECT_FALSE(files->getStringFromFile(under("hd/folder.xml")));
    EXPECT_FALSE(files->getDataFromFile(under("hd/folder.xml")));
    EXPECT_FALSE(files->getStringFromFile(under("hd/missing.xml")));
    // A file larger than one read is read whole.
    const std::string big(3 * 1024 * 1024 + 17, 'g');
    // The 17 bytes on top of 3 MiB make the last part an odd size, so a lost or padded tail would
    // show.
    root.write("big.bin", big);
    EXPECT_EQ(files->getStringFromFile("big.bin"), big);
}

TEST_F(FileUtilsTest, AbsolutePathsAreUsedAsTheyAre) {
    testsupport::TempDir elsewhere;
    // This directory is not among the search paths, so the file can be found only by its full
    // path.
    const auto path = elsewhere.write("abs.txt", "absolute");
    EXPECT_EQ(files->fullPathForFilename(path.string()), path.string());
    EXPECT_EQ(files->getStringFromFile(path.string()), "absolute");
}

TEST_F(FileUtilsTest, NamesClimbingOutOfTheSearchPathsAreRefused) {
    testsupport::TempDir outside;
    root.write("hd/inside.txt", "in");
    outside.write("secret.txt", "secret");
    // With both temporary directories in the same parent folder, this name leads from the root
    // into the other directory.
    const std::string climb = "../" + outside.path().filename().string() + "/secret.txt";
    testsupport::LogCapture log;
    EXPECT_EQ(files->fullPathForFilename(climb), "");
    // This name would end up inside the root again, yet it is refused as well: a ".." part is
    // enough, wherever it leads.
    EXPECT_FALSE(files->getStringFromFile("hd/../hd/inside.txt"));
    EXPECT_TRUE(log.containsSubstring("a name with \"..\" would leave the search paths"));
    // Dots inside a name are fine.
    root.write("hd/a..b.png", "dots");
    EXPECT_EQ(files->getStringFromFile("a..b.png"), "dots");
}

TEST_F(FileUtilsTest, ReadsWholeBinaryFiles) {
    // The length is given because the text holds a zero byte; without it the string would end
    // after the first 4 of its 9 bytes.
    const std::string bytes("\x89PNG\0\r\n\x1a\xff", 9);
    root.write("hd/bin.png", bytes);
    const auto data = files->getDataFromFile("bin.png");
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(data->begin(), data->end()), bytes);
    root.write("hd/empty.txt", "");
    EXPECT_EQ(files->getStringFromFile("empty.txt"), "");
}

// The levels file is read this way at every scored slice: the remembered path is opened
// without a look-up first, so what it finds must be what the ordinary search and read find,
// after every kind of change to the file.
TEST_F(FileUtilsTest, AFileReadIntoKeptRoomIsWhatTheSearchAndAFreshReadGive) {
    // One buffer serves all the reads, so what an earlier read left in it must not show up in a
    // later one.
    std::vector<char> room;
    auto readInto = [&](const std::string& name, std::string& path) -> std::optional<std::string> {
        // A marker the call has to overwrite. A failed read must clear the path, and a path left
        // untouched would show up as this text.
        path = "not set";
        const std::optional<std::size_t> size = files->readFileInto(name, path, room);
        if (!size) return std::nullopt;
        // Only the first *size characters belong to the file, as the room may be larger. After the
        // step with 102403 bytes, for example, the next one reads a single byte.
        return std::string(room.data(), *size);
    };
    // Writes the content under a second name and renames it over the first. The name then belongs
    // to a different file, while a descriptor opened earlier still refers to the old one.
    auto replaceByRename = [&](const std::string& relative, const std::string& content) {
        root.write(relative + ".new", content);
        std::filesystem::rename(under(relative + ".new"), under(relative));
    };
    root.write("hd/levels.xml", "hd");
    root.write("levels.xml", "root");

    struct Step {
        const char* what;
        std::function<void()> change;
        std::string expectedPath;  ///< relative to the root; empty: found nowhere
    };
    const std::string longer(100 * 1024 + 3, 'x');  // more than any room the reads had so far
    // The steps run in order and each starts from the files the one before left behind, so they
    // cannot be moved around or run alone.
    const Step steps[] = {
        {"first read", [] {}, "hd/levels.xml"},
        {"read again", [] {}, "hd/levels.xml"},
        {"edited in place, longer", [&] { root.write("hd/levels.xml", longer); }, "hd/levels.xml"},
        {"edited in place, shorter", [&] { root.write("hd/levels.xml", "s"); }, "hd/levels.xml"},
        {"emptied", [&] { root.write("hd/levels.xml", ""); }, "hd/levels.xml"},
        {"replaced by a rename", [&] { replaceByRename("hd/levels.xml", "renamed"); }, "hd/levels.xml"},
        {"replaced by a rename while the old file stays linked under another name",
         [&] {
             // The second link keeps the old file in existence after the rename, so a link count
             // that has not dropped to zero does not prove that the name still leads to it.
             std::filesystem::create_hard_link(under("hd/levels.xml"), under("hd/old-levels.xml"));
             replaceByRename("hd/levels.xml", "renamed again");
         },
         "hd/levels.xml"},
        {"its folder renamed away: the next copy", [&] { std::filesystem::rename(under("hd"), under("hd-away")); },
         "levels.xml"},
        // (The copy found last is kept while it stands, so the search starts afresh here.)
        {"its folder back",
         [&] {
             std::filesystem::rename(under("hd-away"), under("hd"));
             files->setSearchPaths({root.path().string()});
         },
         "hd/levels.xml"},
        {"removed: the next copy", [&] { std::filesystem::remove(under("hd/levels.xml")); }, "levels.xml"},
        {"a folder in its place",
         [&] {
             // The copy in "hd" went in the step before, so with a folder here no regular file of
             // that name is left.
             std::filesystem::remove(under("levels.xml"));
             std::filesystem::create_directories(under("levels.xml"));
         },
         ""},
        {"a named pipe in its place (read without waiting for a writer)",
         [&] {
             // The folder is empty, so remove can delete it. From here on the copy in "hd" is the
             // only one.
             std::filesystem::remove(under("levels.xml"));
             root.write("hd/levels.xml", "back");
             ASSERT_EQ(files->getStringFromFile("levels.xml"), "back");  // remembered again
             std::filesystem::remove(under("hd/levels.xml"));
             // Opening a pipe for reading normally waits until someone opens it for writing.
             // Nobody does so here, so a plain open of the remembered path would hang the test.
             ASSERT_EQ(::mkfifo(under("hd/levels.xml").c_str(), 0600), 0);
         },
         ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        std::string path;
        // This read comes before the ordinary one below, so it meets the change with nothing but
        // what was remembered earlier.
        const std::optional<std::string> read = readInto("levels.xml", path);
        EXPECT_EQ(path, step.expectedPath.empty() ? "" : under(step.expectedPath));
        // Where a file is expected, the content is compared with that of an ordinary read, so the
        // steps need to list only the path.
        EXPECT_EQ(read, step.expectedPath.empty() ? std::nullopt : files->getStringFromFile("levels.xml"));
    }

    std::string path;
    const auto absolute = root.write("abs.txt", "absolute");
    EXPECT_EQ(readInto(absolute.string(), path), "absolute");
    EXPECT_EQ(path, absolute.string());
    EXPECT_FALSE(readInto(under("hd"), path));  // a folder, by its absolute path
    EXPECT_EQ(path, "");
    testsupport::LogCapture log;
    // The ".." rule holds for this way of reading too, although the name leads to a file that
    // exists in the root.
    EXPECT_FALSE(readInto("hd/../abs.txt", path));
    EXPECT_EQ(path, "");
    EXPECT_TRUE(log.containsSubstring("a name with \"..\" would leave the search paths"));
}

// The file read again and again is held open between reads: one descriptor, however often it is
// read and replaced, and none left once it is gone.
TEST_F(FileUtilsTest, AFileReadAgainAndAgainHoldsOneDescriptorAtMost) {
    // Counts the entries of the process's descriptor folder on Linux. The descriptor used for the
    // listing is counted as well, but in each call alike, so differences between two counts are
    // right.
    auto openDescriptors = [] {
        const auto entries = std::filesystem::directory_iterator("/proc/self/fd");
        return std::distance(std::filesystem::begin(entries), std::filesystem::end(entries));
    };
    std::vector<char> room;
    std::string path;
    root.write("hd/levels.xml", "first");
    // Counted before the first read, so a descriptor held for the file shows up as one more.
    const auto before = openDescriptors();
    for (int i = 0; i < 50; ++i) {
        // Each odd round puts a new file under the name, 25 times in all. If the descriptor of the
        // replaced file were not closed, the count would grow with each of them.
        if (i % 2 == 1) {
            root.write("hd/levels.xml.new", "replaced " + std::to_string(i));
            std::filesystem::rename(under("hd/levels.xml.new"), under("hd/levels.xml"));
        }
        ASSERT_TRUE(files->readFileInto("levels.xml", path, room));
    }
    EXPECT_EQ(openDescriptors(), before + 1);
    std::filesystem::remove(under("hd/levels.xml"));
    // No other copy exists, so the read fails, and in failing it must also close the descriptor it
    // held.
    EXPECT_FALSE(files->readFileInto("levels.xml", path, room));
    EXPECT_EQ(openDescriptors(), before);
    // A change of the search paths lets go of what was held too.
    root.write("hd/levels.xml", "back");
    ASSERT_TRUE(files->readFileInto("levels.xml", path, room));
    // The list is the same as before; setting it is enough to drop the held file, without another
    // read.
    files->setSearchPaths({root.path().string()});
    EXPECT_EQ(openDescriptors(), before);
}

TEST_F(FileUtilsTest, ValueMapFromFileLogsWhatWentWrong) {
    testsupport::expectErrorLog("property list \"none.plist\" not found in the search paths");
    testsupport::expectErrorLog("bad.plist is damaged: not well-formed XML");
    testsupport::expectErrorLog("list.plist does not hold a <dict> at the top");
    root.write("hd/good.plist", "<plist><dict><key>a</key><integer>1</integer></dict></plist>");
    // The inner <dict> is never closed, which makes this bad XML. The next file is well-formed but
    // has an <array> where a <dict> is needed.
    root.write("hd/bad.plist", "<plist><dict><key>a</key></plist>");
    root.write("hd/list.plist", "<plist><array/></plist>");
    // The good file shows that the empty maps below come from the faults in the files and not from
    // the reading itself.
    EXPECT_EQ(files->getValueMapFromFile("good.plist").at("a").asInt(), 1);

    struct Case {
        const char* name;
        const char* logPart;
    };
    const Case cases[] = {
        {"none.plist", "property list \"none.plist\" not found"},
        {"bad.plist", "bad.plist is damaged"},
        {"list.plist", "list.plist does not hold a <dict>"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message logged for an earlier file cannot satisfy the
        // check for this one.
        testsupport::LogCapture log;
        EXPECT_TRUE(files->getValueMapFromFile(c.name).empty()) << c.name;
        EXPECT_TRUE(log.containsSubstring(c.logPart)) << c.name;
    }
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsWithASlash) {
    testsupport::TempDir base;
    // Neither "nested" nor "data" exists in the new directory, so both levels have to be created.
    // The path is given without a slash at the end, and the getter must return it with one.
    const std::string wanted = (base.path() / "nested" / "data").string();
    files->setWritablePath(wanted);
    EXPECT_EQ(files->getWritablePath(), wanted + "/");
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    files->setWritablePath("");
}

}  // namespace
