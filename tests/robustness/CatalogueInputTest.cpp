// Data files with values no one meant to write: the catalogues keep going with safe values.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "ErrorLogCheck.h"
#include "Food/FoodDAO.h"
#include "Level/LevelDAO.h"
#include "ResourceFixture.h"

namespace {

// Adds nothing to the fixture; it gives these tests their own suite name, while the file writer
// and the captured log come from the base.
class CatalogueInputTest : public ResourceTest {};

// Found by fuzzing: converting a radius beyond the range of an int was undefined behaviour.
TEST_F(CatalogueInputTest, FoodRadiusOutsideTheIntRangeIsClampedNotUndefined) {
    // Five messages for six inputs: 40.9 lies between 1 and 10000, so it is accepted without one.
    testsupport::expectErrorLog("attribute \"radius\" of <physicsBody> is out of range (-1e30; from 1 to 10000)");
    testsupport::expectErrorLog("attribute \"radius\" of <physicsBody> is out of range (1e30; from 1 to 10000)");
    testsupport::expectErrorLog("attribute \"radius\" of <physicsBody> is out of range (3e9; from 1 to 10000)");
    testsupport::expectErrorLog("attribute \"radius\" of <physicsBody> is not a number");
    testsupport::expectErrorLog("attribute \"radius\" of <physicsBody> is out of range (-12.7; from 1 to 10000)");
    struct Case {
        const char* radius;
        int expected;
    };
    // Fractions are cut towards zero, so 40.9 gives 40 and -12.7 gives -12. Values an int can't
    // hold go to its nearest end: 3e9 is above 2147483647 and becomes INT_MAX. NaN has no nearest
    // end and becomes 0. The reported range of 1 to 10000 does not limit the result, as -12 shows.
    const Case cases[] = {
        {"-1e30", INT_MIN}, {"1e30", INT_MAX}, {"3e9", INT_MAX}, {"nan", 0}, {"40.9", 40}, {"-12.7", -12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        // The same file is rewritten for each case, so the getInstance call that follows has to
        // pick up the new content rather than the radius of the case before.
        resources_.write("kravix-foods.xml", std::string("<f><l key=\"1\"><food model=\"a.png\" name=\"a\" scale=\"1\">"
                                                         "<physicsBody radius=\"") +
                                                 c.radius + "\"/></food></l></f>");
        const FoodDAO* foods = FoodDAO::getInstance(1);
        // A bad radius must not cost the food its place: it is still found at position 0. This has
        // to be an assertion that stops the test, since the next line dereferences the result.
        ASSERT_NE(foods->findFoodByPosition(0), nullptr);
        EXPECT_EQ(foods->findFoodByPosition(0)->getPBRadius(), c.expected);
    }
}

// Every fault of the two catalogues is one error line naming the file, the line and what is
// wrong there; the same from the start-up check as from the catalogue read during play.
TEST_F(CatalogueInputTest, EachFaultIsOneLineNamingFileLineAndAttribute) {
    // Beside each case's own line, the catalogues' non-fatal checks name where they failed.
    for (const char* check :
         {"LevelDAO.cpp function:populateAllLevels line:", "Level.cpp function:createFromXmlElement line:",
          "FoodDAO.cpp function:populateAllFoods line:", "Food.cpp function:createFromXmlElement line:"}) {
        // The texts end before the source line number, so moving code within those files does not
        // break the test.
        testsupport::expectErrorLog(check);
    }
    // Kept on a single line of text, so that every fault in it is reported for the same line.
    const std::string level =
        "<level key=\"1\" spriteON=\"on.png\" spriteOFF=\"off.png\" page=\"1\" "
        "minFoodsOnEachSpawn=\"1\" maxFoodsOnEachSpawn=\"2\"/>";
    auto levelWith = [&](const std::string& from, const std::string& to) {
        std::string text = level;
        text.replace(text.find(from), from.size(), to);
        return "<levels>\n" + text + "\n</levels>";
    };
    const std::string food = R"(<food model="a.png" name="a" scale="1"><physicsBody radius="40"/></food>)";
    auto foodWith = [&](const std::string& from, const std::string& to) {
        std::string text = food;
        text.replace(text.find(from), from.size(), to);
        return "<foods>\n<level key=\"1\">\n" + text + "\n</level>\n</foods>";
    };
    struct Case {
        const char* file;
        std::string content;
        std::string expected;
    };
    // Each expected text is only the start of the message, so the twenty-digit maximum can leave
    // out the value that may follow. When the minimum is raised to 5 and the maximum stays 2, the
    // fault is charged to the maximum.
    const Case cases[] = {
        {"levels.xml", "", "levels.xml line 1: the file is empty"},
        {"levels.xml", "<levels>\n<level key=\"1\"", "levels.xml line 2: not well-formed XML"},
        {"levels.xml", "\x01\xff garbage", "levels.xml line 1: not well-formed XML"},
        {"levels.xml", "<levels>\n</levels>", "levels.xml line 1: <levels> holds no level"},
        {"levels.xml", levelWith("page=\"1\"", "page=\"2x\""),
         "levels.xml line 2: attribute \"page\" of <level> is not a whole number"},
        {"levels.xml", levelWith("key=\"1\"", "key=\"-4\""),
         "levels.xml line 2: attribute \"key\" of <level> is out of range (-4; from 1 to 100000)"},
        {"levels.xml", levelWith("maxFoodsOnEachSpawn=\"2\"", "maxFoodsOnEachSpawn=\"99999999999999999999\""),
         "levels.xml line 2: attribute \"maxFoodsOnEachSpawn\" of <level> is out of range"},
        {"levels.xml", levelWith("maxFoodsOnEachSpawn=\"2\"", "maxFoodsOnEachSpawn=\"0\""),
         "levels.xml line 2: attribute \"maxFoodsOnEachSpawn\" of <level> is out of range (0; from 1 to 100)"},
        {"levels.xml", levelWith("minFoodsOnEachSpawn=\"1\"", "minFoodsOnEachSpawn=\"5\""),
         "levels.xml line 2: attribute \"maxFoodsOnEachSpawn\" of <level> is below minFoodsOnEachSpawn"},
        {"levels.xml", levelWith(" spriteOFF=\"off.png\"", ""),
         "levels.xml line 2: <level> has no attribute \"spriteOFF\""},
        {"kravix-foods.xml", "<foods><level key=\"1\">", "kravix-foods.xml line 1: not well-formed XML"},
        {"kravix-foods.xml", foodWith("scale=\"1\"", "scale=\"nan\""),
         "kravix-foods.xml line 3: attribute \"scale\" of <food> is not a number"},
        {"kravix-foods.xml", foodWith("scale=\"1\"", "scale=\"-1\""),
         "kravix-foods.xml line 3: attribute \"scale\" of <food> is out of range (-1; from 0.01 to 100)"},
        {"kravix-foods.xml", foodWith("radius=\"40\"", "radius=\"1e30\""),
         "kravix-foods.xml line 3: attribute \"radius\" of <physicsBody> is out of range (1e30; from 1 to 10000)"},
        {"kravix-foods.xml", foodWith("<physicsBody radius=\"40\"/>", ""),
         "kravix-foods.xml line 3: <food> has no <physicsBody>"},
        {"kravix-foods.xml", foodWith("</food>", R"(<adornment sprite="x.png" posX="inf"/></food>)"),
         "kravix-foods.xml line 3: attribute \"posX\" of <adornment> is not a number"},
        {"kravix-foods.xml", "<foods>\n<level key=\"1\">\n</level>\n</foods>",
         "kravix-foods.xml line 2: <level> holds no food"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        testsupport::expectErrorLog(c.expected);
        resources_.write(c.file, c.content);
        const std::string path = (resources_.path() / c.file).string();
        int levelCount = 0;
        // Only the catalogue named by the case is checked. The level count is filled in by the
        // levels check alone and is not looked at here.
        const std::vector<std::string> found =
            std::string(c.file) == "levels.xml" ? LevelDAO::check(path, levelCount) : FoodDAO::check(path);
        // Exactly one entry is demanded, so a single fault must not set off follow-up messages.
        // The failure text tests for an empty list before it takes the first entry.
        ASSERT_EQ(found.size(), 1u) << (found.empty() ? "no fault found" : found.front() + " and more");
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // starts-with test.
        EXPECT_EQ(found.front().rfind(c.expected, 0), 0u) << found.front();

        // Read during play, the catalogue says the same at error level.
        log_.clear();
        // The log was emptied just above, so the line looked for below can come only from this
        // read, not from the check before it.
        if (std::string(c.file) == "levels.xml") LevelDAO::getInstance();
        else FoodDAO::getInstance(1);
        // Compares with the full message from the check, not just the expected start, so both ways
        // of reading must use the same words.
        EXPECT_TRUE(log_.contains(found.front()));
    }
    // Sound files have nothing to say.
    resources_.write("levels.xml", "<levels>\n" + level + "\n</levels>");
    // Replacing a text with itself yields the unchanged food in its usual wrapping.
    resources_.write("kravix-foods.xml", foodWith("a.png", "a.png"));
    int levelCount = 0;
    EXPECT_TRUE(LevelDAO::check((resources_.path() / "levels.xml").string(), levelCount).empty());
    // With a sound file the count is meaningful: the one level written above.
    EXPECT_EQ(levelCount, 1);
    EXPECT_TRUE(FoodDAO::check((resources_.path() / "kravix-foods.xml").string()).empty());
}

// The foods file is read at every wave and the levels file at every scored slice: a fault is
// said once, not at every read, and said again once the file has been mended and broken anew.
TEST_F(CatalogueInputTest, AFaultIsSaidOnceNotAtEveryRead) {
    // The file below holds a group with key 2 only, so asking for group 1 fails while the XML
    // itself is sound.
    testsupport::expectErrorLog("kravix-foods.xml has no food group with key \"1\"; no wave can be thrown");
    testsupport::expectErrorLog("levels.xml line 1: attribute \"page\" of <level> is not a whole number");
    resources_.write("kravix-foods.xml",
                     "<foods><level key=\"2\"><food model=\"a.png\" name=\"a\" scale=\"1\">"
                     "<physicsBody radius=\"40\"/></food></level></foods>");
    // Counts the lines that contain the text. The log is not cleared during this test, so later
    // counts include the earlier lines.
    auto timesSaid = [&](const std::string& text) {
        return std::count_if(log_.lines().begin(), log_.lines().end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    // Five reads of the missing group all come back unusable, yet leave one line in the log.
    for (int wave = 0; wave < 5; ++wave) EXPECT_FALSE(FoodDAO::getInstance(1)->isUsable());
    EXPECT_EQ(timesSaid("has no food group with key \"1\""), 1);
    // A usable read stands in for the mended file. The next request for group 1 then counts as a
    // new fault and raises the total from 1 to 2.
    EXPECT_TRUE(FoodDAO::getInstance(2)->isUsable());
    FoodDAO::getInstance(1);
    EXPECT_EQ(timesSaid("has no food group with key \"1\""), 2);

    resources_.write("levels.xml",
                     "<levels><level key=\"1\" spriteON=\"a\" spriteOFF=\"b\" page=\"x\" "
                     "minFoodsOnEachSpawn=\"1\" maxFoodsOnEachSpawn=\"2\"/></levels>");
    // The result is not needed; each call only gives the catalogue a chance to repeat its message.
    for (int slice = 0; slice < 5; ++slice) LevelDAO::getInstance();
    EXPECT_EQ(timesSaid("attribute \"page\" of <level> is not a whole number"), 1);
}

}  // namespace
