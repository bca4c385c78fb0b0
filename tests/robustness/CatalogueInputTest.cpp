// Data files with values no one meant to write: the catalogues keep going with safe values.
#include <gtest/gtest.h>

#include <climits>

#include "Food/FoodDAO.h"
#include "ResourceFixture.h"

namespace {

class CatalogueInputTest : public ResourceTest {};

// Found by fuzzing: converting a radius beyond the range of an int was undefined behaviour.
TEST_F(CatalogueInputTest, FoodRadiusOutsideTheIntRangeIsClampedNotUndefined) {
    struct Case {
        const char* radius;
        int expected;
    };
    const Case cases[] = {
        {"-1e30", INT_MIN}, {"1e30", INT_MAX}, {"3e9", INT_MAX}, {"nan", 0}, {"40.9", 40}, {"-12.7", -12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        resources_.write("kravix-foods.xml", std::string("<f><l key=\"1\"><food model=\"a.png\" name=\"a\" scale=\"1\">"
                                                         "<physicsBody radius=\"") +
                                                 c.radius + "\"/></food></l></f>");
        const FoodDAO* foods = FoodDAO::getInstance(1);
        ASSERT_NE(foods->findFoodByPosition(0), nullptr);
        EXPECT_EQ(foods->findFoodByPosition(0)->getPBRadius(), c.expected);
    }
}

}  // namespace
