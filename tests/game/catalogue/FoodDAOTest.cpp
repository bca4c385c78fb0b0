/*
 * Checks how the food catalogue of one level is read from kravix-foods.xml and what is left when
 * the file is damaged or missing. Each test declares the error lines it expects, writes the file
 * into the temporary resource root of CatalogueTest and then calls FoodDAO::getInstance(level),
 * which reads what lies there at that moment, so the writing has to come first. The sound file
 * shared by the tests holds two groups and one deliberate fault, while the damaged ones are
 * written out case by case. Results are checked both through the returned foods and through the
 * captured log.
 */
#include <gtest/gtest.h>

#include <string>

#include "CatalogueFixture.h"
#include "ErrorLogCheck.h"
#include "Food/FoodDAO.h"
#include "engine/core/RefPtr.h"

namespace {

const char* const kFoods = R"(<foods>
  <level key="2">
    <food model="pear.png" name="Pear" scale="1"><physicsBody radius="50"/></food>
  </level>
  <level key="1">
    <food model="apple.png" name="Apple" scale="0.75" fragmentA="" fragmentB="apple-b.png">
      <physicsBody radius="40.9"/>
    </food>
    <food model="kiwi.png" name="Kiwi" scale="1.2" fragmentA="kiwi-a.png" fragmentB="kiwi-b.png">
      <physicsBody radius="-12.7"/>
      <adornment sprite="kiwi-leaf.png" posX="0.25" posY="0.9"/>
      <splash sprite="kiwi-splash.png"/>
    </food>
    <food model="lemon.png" name="Lemon" scale="1"><physicsBody radius="30"/><adornment sprite="lemon-leaf.png"/></food>
  </level>
</foods>)";

// The kiwi's negative radius is read as written, and reported.
const char* const kKiwiRadiusLine =
    "kravix-foods.xml line 10: attribute \"radius\" of <physicsBody> is out of range (-12.7;";

}  // namespace

using FoodDAOTest = CatalogueTest;

// Asking for key 1 has to give the second group of the file, three foods in file order. Positions
// run from 0 to 2; both 3, one past the end, and -1 give null rather than a neighbouring food.
TEST_F(FoodDAOTest, ReadsTheGroupOfTheLevelWhereverItStands) {
    testsupport::expectErrorLog(kKiwiRadiusLine);
    writeDataFile("kravix-foods.xml", kFoods);
    FoodDAO* dao = FoodDAO::getInstance(1);
    ASSERT_TRUE(dao->isUsable());
    ASSERT_EQ(dao->numberOfFoods(), 3);
    EXPECT_STREQ(dao->findFoodByPosition(0)->getName(), "Apple");
    EXPECT_STREQ(dao->findFoodByPosition(2)->getName(), "Lemon");
    EXPECT_EQ(dao->findFoodByPosition(3), nullptr);
    EXPECT_EQ(dao->findFoodByPosition(-1), nullptr);
    // The logged path must begin with the temporary root, which shows that the file came from this
    // test's own folder.
    EXPECT_TRUE(log_.containsSubstring("More Apps XML full path is " + resources_.path().string()));
}

// The three foods differ in what they leave out: the apple has no adornment or splash element, the
// kiwi has both with a position, and the lemon has an adornment without one. Radii lose their
// fraction toward zero, so 40.9 gives 40 and -12.7 gives -12, where rounding down would give -13.
TEST_F(FoodDAOTest, AttributesParseAsTheFileStatesThem) {
    testsupport::expectErrorLog(kKiwiRadiusLine);
    writeDataFile("kravix-foods.xml", kFoods);
    FoodDAO* dao = FoodDAO::getInstance(1);
    const Food* apple = dao->findFoodByPosition(0);
    EXPECT_FLOAT_EQ(apple->getScale(), 0.75f);
    EXPECT_EQ(apple->getPBRadius(), 40);        // truncated, not rounded
    EXPECT_EQ(apple->getFragmentA(), nullptr);  // empty means absent
    EXPECT_STREQ(apple->getFragmentB(), "apple-b.png");
    EXPECT_EQ(apple->getAdornment(), nullptr);
    EXPECT_EQ(apple->getAdPos(), engine::Vec2(0, 0));
    EXPECT_EQ(apple->getSplash(), nullptr);

    const Food* kiwi = dao->findFoodByPosition(1);
    EXPECT_EQ(kiwi->getPBRadius(), -12);  // toward zero
    EXPECT_STREQ(kiwi->getAdornment(), "kiwi-leaf.png");
    EXPECT_FLOAT_EQ(kiwi->getAdPos().x, 0.25f);
    EXPECT_FLOAT_EQ(kiwi->getAdPos().y, 0.9f);
    EXPECT_STREQ(kiwi->getSplash(), "kiwi-splash.png");

    const Food* lemon = dao->findFoodByPosition(2);
    EXPECT_STREQ(lemon->getAdornment(), "lemon-leaf.png");
    EXPECT_EQ(lemon->getAdPos(), engine::Vec2(0, 0));  // missing posX/posY read as 0
}

// Each getInstance call reads a fresh catalogue, so the second pointer differs from the first. The
// comparison stands before drainPool(), while nothing has yet released the first catalogue. After
// that only foods are used: the RefPtr keeps the kiwi of the first catalogue, and the first
// pointer is not touched again.
TEST_F(FoodDAOTest, FoodsOfAnEarlierCatalogueOutliveIt) {
    testsupport::expectErrorLog(kKiwiRadiusLine);
    writeDataFile("kravix-foods.xml", kFoods);
    FoodDAO* first = FoodDAO::getInstance(1);
    engine::RefPtr<Food> kept = first->findFoodByPosition(1);
    FoodDAO* second = FoodDAO::getInstance(1);
    EXPECT_NE(first, second);
    drainPool();
    EXPECT_STREQ(kept->getModel(), "kiwi.png");
    EXPECT_STREQ(second->findFoodByPosition(1)->getModel(), "kiwi.png");
}

// Covers failures at three depths: the file itself, the group asked for, and a single food within
// the group. One incomplete food is enough to make the whole catalogue unusable. The expected
// error lines are declared together for all cases, while the loop checks the message that belongs
// to each one.
TEST_F(FoodDAOTest, ABrokenCatalogueIsReportedAndNotUsable) {
    testsupport::expectErrorLog("FoodDAO.cpp function:populateAllFoods line:");
    testsupport::expectErrorLog("kravix-foods.xml: cannot be found or read");
    testsupport::expectErrorLog("kravix-foods.xml line 1: not well-formed XML");
    testsupport::expectErrorLog("kravix-foods.xml has no food group with key \"7\"; no wave can be thrown");
    testsupport::expectErrorLog("Food.cpp function:createFromXmlElement line:");
    testsupport::expectErrorLog("kravix-foods.xml line 1: <food> has no <physicsBody>");
    testsupport::expectErrorLog("kravix-foods.xml line 1: <food> has no attribute \"model\"");
    struct Case {
        const char* name;
        const char* content;  // null: no file at all
        int level;
        const char* expectedLog;
    };
    const Case cases[] = {
        {"no file", nullptr, 1, "Assert failed: There was an error while reading More Apps XML file kravix-foods.xml"},
        {"malformed", "<foods><level key=\"1\">", 1,
         "Assert failed: There was an error while reading More Apps XML file kravix-foods.xml"},
        {"no such group", kFoods, 7, "has no food group with key \"7\""},
        {"food without radius", R"(<f><l key="1"><food model="a.png" name="A" scale="1"/></l></f>)", 1,
         "Assert failed: Model, Name, Scale and PhysicsBodyRadius must be non null. Please check the foods.xml file"},
        {"food without model", R"(<f><l key="1"><food name="A" scale="1"><physicsBody radius="3"/></food></l></f>)", 1,
         "Assert failed: Model, Name, Scale and PhysicsBodyRadius must be non null. Please check the foods.xml file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases share the same message, so without clearing the log a line from an earlier
        // case could satisfy this one.
        log_.clear();
        // Removing the file first makes the null case mean a missing file; std::filesystem::remove
        // just returns false when there is nothing to remove.
        std::filesystem::remove(resources_.path() / "kravix-foods.xml");
        if (c.content != nullptr) writeDataFile("kravix-foods.xml", c.content);
        const FoodDAO* dao = FoodDAO::getInstance(c.level);
        EXPECT_FALSE(dao->isUsable());
        EXPECT_TRUE(log_.containsSubstring(c.expectedLog));
    }
}

// The catalogue itself is ignored here, as only the log counts: the failed check has to name the
// function it stands in and go on to a line number.
TEST_F(FoodDAOTest, TheNonFatalCheckNamesTheFunction) {
    testsupport::expectErrorLog("FoodDAO.cpp function:populateAllFoods line:");
    testsupport::expectErrorLog("kravix-foods.xml line 1: not well-formed XML");
    writeDataFile("kravix-foods.xml", "<broken");
    FoodDAO::getInstance(1);
    EXPECT_TRUE(log_.containsSubstring("function:populateAllFoods line:"));
}
