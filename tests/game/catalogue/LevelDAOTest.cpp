/*
 * Checks how the level list is read from levels.xml: its order, its number parsing, its fault
 * lines and its behaviour over repeated reads. Each test writes the file into the temporary root
 * of CatalogueTest and then calls LevelDAO::getInstance(), which reads the file anew, so a test
 * can change the file and ask again. Levels are looked up by their position in the file, not by
 * their key. A faulty attribute is reported and its level stays in the list, while a file that
 * cannot be parsed gives a list of zero levels, not a null one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CatalogueFixture.h"
#include "ErrorLogCheck.h"
#include "Level/LevelDAO.h"

using LevelDAOTest = CatalogueTest;

// Key 6 is written first and must come back at position 0, with key 1 following at position 1; a
// list sorted by key would swap in key 1 at the front. Position 6 is one past the last of the six
// levels and gives null.
TEST_F(LevelDAOTest, LevelsComeInFileOrderWhateverTheirKeys) {
    std::string file = "<levels>";
    for (int key : {6, 1, 2, 3, 4, 5}) {
        file += "<level key=\"" + std::to_string(key) + "\" spriteON=\"on" + std::to_string(key) +
                R"(.png" spriteOFF="off.png" page="1" minFoodsOnEachSpawn="1" maxFoodsOnEachSpawn="3"/>)";
    }
    file += "</levels>";
    writeDataFile("levels.xml", file);
    const LevelDAO* dao = LevelDAO::getInstance();
    ASSERT_EQ(dao->numberOfLevels(), 6);
    EXPECT_EQ(dao->findLevelByPosition(0)->getKey(), 6);
    EXPECT_STREQ(dao->findLevelByPosition(0)->getSpriteON(), "on6.png");
    EXPECT_EQ(dao->findLevelByPosition(1)->getMinFoodsOnEachSpawn(), 1);
    EXPECT_EQ(dao->findLevelByPosition(1)->getMaxFoodsOnEachSpawn(), 3);
    EXPECT_EQ(dao->findLevelByPosition(6), nullptr);
}

// A number is read as far as its digits go: "2x" gives 2 and "x" gives 0, and both are reported as
// not whole. The leading space in " 4" is skipped and gives 4, with no fault line expected for it.
TEST_F(LevelDAOTest, IntegersReadTheirLeadingDigits) {
    testsupport::expectErrorLog("levels.xml line 1: attribute \"page\" of <level> is not a whole number");
    testsupport::expectErrorLog(
        "levels.xml line 1: attribute \"minFoodsOnEachSpawn\" of <level> is not a whole number");
    writeDataFile(
        "levels.xml",
        R"(<l><level key="12" spriteON="a" spriteOFF="" page="2x" minFoodsOnEachSpawn="x" maxFoodsOnEachSpawn=" 4"/></l>)");
    const Level* level = LevelDAO::getInstance()->findLevelByPosition(0);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getKey(), 12);
    EXPECT_EQ(level->getPage(), 2);
    EXPECT_EQ(level->getMinFoodsOnEachSpawn(), 0);
    EXPECT_EQ(level->getMaxFoodsOnEachSpawn(), 4);
    EXPECT_STREQ(level->getSpriteOFF(), "");  // an empty picture name stays an empty text
}

// Plain digits, the usual value, are read the short way; everything else as before. Either way a
// value reads its leading digits and its fault line says what is wrong.
TEST_F(LevelDAOTest, AKeyReadsItsNumberAndNamesItsFaultHoweverItIsWritten) {
    struct Case {
        const char* written;
        int key;
        const char* fault;  ///< what follows `attribute "key" of <level> `, or null for none
    };
    // The rows sit on both sides of each limit: 100000 passes and 100001 is reported, yet the
    // number is still returned as written. Leading zeros do not change the value, but the fault
    // line repeats the text of the file, so nine zeros are reported as nine zeros. Blanks around
    // the number and a plus sign are accepted, while a trailing letter is a fault even though the
    // 7 before it is read.
    const Case cases[] = {
        {"7", 7, nullptr},
        {"", 0, "is not a whole number"},
        {"000000007", 7, nullptr},
        {"100000", 100000, nullptr},
        {"100001", 100001, "is out of range (100001; from 1 to 100000)"},
        {"0", 0, "is out of range (0; from 1 to 100000)"},
        {"000000000", 0, "is out of range (000000000; from 1 to 100000)"},
        {"0000000007", 7, nullptr},
        {"1234567890", 1234567890, "is out of range (1234567890; from 1 to 100000)"},
        {" 7\t", 7, nullptr},
        {"+7", 7, nullptr},
        {"-7", -7, "is out of range (-7; from 1 to 100000)"},
        {"7x", 7, "is not a whole number"},
        {"99999999999999999999", -1, "is out of range (99999999999999999999; from 1 to 100000)"},
    };
    // Each case differs from the one before in its fault, or has none: a fault the read before
    // said already is not said again.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("key=\"") + c.written + "\"");
        const std::string fault =
            c.fault != nullptr ? std::string("levels.xml line 1: attribute \"key\" of <level> ") + c.fault : "";
        // The expectation is declared before the read that logs the line, and only for rows that
        // have a fault.
        if (!fault.empty()) testsupport::expectErrorLog(fault);
        writeDataFile(
            "levels.xml",
            std::string("<l><level key=\"") + c.written +
                R"(" spriteON="a" spriteOFF="b" page="1" minFoodsOnEachSpawn="1" maxFoodsOnEachSpawn="2"/></l>)");
        // Cleared between writing and reading, so the checks below see the lines of this read
        // alone.
        log_.clear();
        const Level* level = LevelDAO::getInstance()->findLevelByPosition(0);
        ASSERT_NE(level, nullptr);
        // Rows with a negative key check the fault line alone; the twenty-digit number does not
        // fit an int, so the table gives no value for it.
        if (c.key >= 0) {
            EXPECT_EQ(level->getKey(), c.key);
        }
        // Checked both ways: a row with a fault must log a line about the key, and a row without
        // one must log none.
        EXPECT_EQ(log_.containsSubstring("attribute \"key\""), !fault.empty());
        if (!fault.empty()) {
            EXPECT_TRUE(log_.contains(fault));
        }
    }
}

TEST_F(LevelDAOTest, ALevelMissingAnAttributeIsReportedButKeepsItsPlace) {
    testsupport::expectErrorLog("Level.cpp function:createFromXmlElement line:");
    testsupport::expectErrorLog("levels.xml line 2: <level> has no attribute \"spriteON\"");
    writeDataFile("levels.xml", R"(<l>
        <level key="1" spriteOFF="off.png" page="1" minFoodsOnEachSpawn="1" maxFoodsOnEachSpawn="2"/>
        <level key="2" spriteON="on.png" spriteOFF="off.png" page="1" minFoodsOnEachSpawn="2" maxFoodsOnEachSpawn="3"/>
    </l>)");
    const LevelDAO* dao = LevelDAO::getInstance();
    EXPECT_TRUE(log_.contains(
        "Assert failed: Key, SpriteOn, SpriteOff and Page must be non null. Please check the Levels.xml file"));
    EXPECT_TRUE(log_.containsSubstring("function:createFromXmlElement line:"));
    ASSERT_EQ(dao->numberOfLevels(), 2);
    EXPECT_EQ(dao->findLevelByPosition(0)->getSpriteON(), nullptr);
    EXPECT_EQ(dao->findLevelByPosition(1)->getKey(), 2);
}

// The text ends inside the level tag. Nothing of it is kept, not even the key that was already
// complete.
TEST_F(LevelDAOTest, AnUnreadableFileGivesNoLevels) {
    testsupport::expectErrorLog("LevelDAO.cpp function:populateAllLevels line:");
    testsupport::expectErrorLog("levels.xml line 1: not well-formed XML");
    writeDataFile("levels.xml", "<levels><level key=\"1\"");
    const LevelDAO* dao = LevelDAO::getInstance();
    EXPECT_EQ(dao->numberOfLevels(), 0);
    EXPECT_TRUE(log_.contains("Assert failed: There was an error while reading More Apps XML file levels.xml"));
    EXPECT_TRUE(log_.containsSubstring("function:populateAllLevels line:"));
}

// Each read keeps only its room (the buffer and the document) for the next one: whatever the
// file was at the read before, sound, damaged, missing or another size, a read gives exactly
// what the file holds now.
TEST_F(LevelDAOTest, EveryReadGivesWhatTheFileHoldsNowWhateverItHeldBefore) {
    // Builds a file of `count` levels with keys rising from firstKey. Picture names and the
    // largest spawn are made from the key, so a value left over from another read shows up:
    // levels(3, 20) gives keys 20, 21 and 22, with "on-20.png" and a largest spawn of 20 on the
    // first.
    auto levels = [](int count, int firstKey) {
        std::string file = "<levels>\n";
        for (int i = 0; i < count; ++i) {
            const std::string key = std::to_string(firstKey + i);
            file += "  <level key=\"" + key + "\" spriteON=\"on-" + key + ".png\" spriteOFF=\"off-" + key +
                    R"(.png" page="1" minFoodsOnEachSpawn="1" maxFoodsOnEachSpawn=")" + key + "\"/>\n";
        }
        return file + "</levels>";
    };
    struct Step {
        const char* what;
        std::string content;  ///< written before the read; "-" removes the file
        int levels;
        int firstKey;
    };
    // Sound files of 12, 3, 40 and 1 levels take turns with unreadable ones, so the reads both
    // shrink and grow and each sound read but the first follows a failure, except where two
    // failures would meet. The key ranges move as well, which tells a fresh level from a stale
    // one.
    const Step steps[] = {
        {"sound", levels(12, 1), 12, 1},
        {"cut short", "<levels>\n  <level key=\"1\"", 0, 0},
        {"sound again, fewer", levels(3, 20), 3, 20},
        {"removed", "-", 0, 0},
        {"back, more", levels(40, 5), 40, 5},
        {"empty", "", 0, 0},
        {"one level", levels(1, 9), 1, 9},
    };
    // The damaged, missing and empty steps each say so.
    testsupport::expectErrorLog("LevelDAO.cpp function:populateAllLevels line:");
    // The cut file breaks off in its second line, so that is the line the error names.
    testsupport::expectErrorLog("levels.xml line 2: not well-formed XML");
    testsupport::expectErrorLog("levels.xml: cannot be found or read");
    testsupport::expectErrorLog("levels.xml line 1: the file is empty");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.content == "-") {
            std::filesystem::remove(resources_.path() / "levels.xml");
        } else {
            writeDataFile("levels.xml", step.content);
        }
        // Without this the assert line of an earlier unreadable step would still be in the log
        // when a sound step checks that there is none.
        log_.clear();
        const LevelDAO* dao = LevelDAO::getInstance();
        ASSERT_EQ(dao->numberOfLevels(), step.levels);
        // A count of zero doubles as the mark of an unreadable step, so a sound file without
        // levels could not be added to the table as it stands.
        const bool unreadable = step.levels == 0;
        EXPECT_EQ(log_.contains("Assert failed: There was an error while reading More Apps XML file levels.xml"),
                  unreadable);
        for (int i = 0; i < step.levels; ++i) {
            const Level* level = dao->findLevelByPosition(i);
            const std::string key = std::to_string(step.firstKey + i);
            EXPECT_EQ(level->getKey(), step.firstKey + i);
            EXPECT_STREQ(level->getSpriteON(), ("on-" + key + ".png").c_str());
            EXPECT_STREQ(level->getSpriteOFF(), ("off-" + key + ".png").c_str());
            EXPECT_EQ(level->getMaxFoodsOnEachSpawn(), step.firstKey + i);
        }
    }
}
