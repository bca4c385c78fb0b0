/*
 * Checks that a failed assertion logs its formatted message at debug level, then its location at
 * error level, and lets execution continue, while a passing one logs nothing.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "ErrorLogCheck.h"
#include "LibVantrel/Assert.h"

namespace {

struct CapturedLine {
    engine::LogLevel level;
    std::string text;
};

}  // namespace

TEST(Assert, FailedCheckLogsMessageThenErrorLineWithLocationAndGoesOn) {
    testsupport::expectErrorLog(" function:TestBody line:");
    testsupport::LogCapture log;
    bool reachedEnd = false;
    // The assertion must stay on the very next line, since its location is compared with this
    // number.
    const int expectedLine = __LINE__ + 1;
    VANTREL_ASSERT(1 + 1 == 3, "There was an error while reading messages XML file %s", "messages.xml");
    reachedEnd = true;
    std::vector<CapturedLine> lines;
    // Pairs each text with its level by index.
    for (std::size_t i = 0; i < log.lines().size(); ++i) lines.push_back({log.levels()[i], log.lines()[i]});

    // Stops here on a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Debug);
    EXPECT_EQ(lines[0].text, "Assert failed: There was an error while reading messages XML file messages.xml");
    EXPECT_EQ(lines[1].level, engine::LogLevel::Error);
    EXPECT_EQ(lines[1].text, std::string(__FILE__) + " function:TestBody line:" + std::to_string(expectedLine));
    EXPECT_TRUE(reachedEnd);
}

TEST(Assert, PassingCheckLogsNothing) {
    testsupport::LogCapture log;
    VANTREL_ASSERT(2 > 1, "never shown");
    EXPECT_TRUE(log.lines().empty());
}
