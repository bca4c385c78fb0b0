/*
 * Checks when the title opens the rating dialog by itself, using a fake clock and settings written
 * beforehand. The title turns the local time into one integer stamp, subtracts the stored stamp
 * and opens the dialog above a difference of 72. Stored stamp, stars and clock must all be set
 * before runTitle, because the check happens while the title is entered.
 */
#include <gtest/gtest.h>

#include "LibVantrel/RateMeDialog.h"
#include "MenuFixture.h"
#include "TitleScene.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using RatingReminderTest = MenuTest;

// Takes calendar values as people write them and shifts year and month to the tm convention, so
// expected stamps come from the same hourStampOf the title offers.
int stampAt(int year, int month, int day, int hour) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    return TitleScene::hourStampOf(time);
}

bool ratingDialogShown() {
    return !MenuTest::findAll<Vantrel::RateMeDialog>(engine::Director::getInstance()->getRunningScene()).empty();
}

TEST_F(RatingReminderTest, HourStampCountsDaysAndHoursOnly) {
    // Year and month enter with weight 1: the stamp of the 1st of a month at 00:00 lies below
    // that of the 30th of the month before.
    EXPECT_EQ(stampAt(2024, 3, 3, 10), 124 + 2 + 72 + 10 + 16644730);
    // Leaving out the constant, 2 April 09:00 gives 124 + 3 + 48 + 9 = 184 and 30 March 09:00
    // gives 124 + 2 + 720 + 9 = 855, so the later date has the lower stamp.
    EXPECT_LT(stampAt(2024, 4, 2, 9), stampAt(2024, 3, 30, 9));
}

TEST_F(RatingReminderTest, OpensTheRatingDialogAfterMoreThan72StampUnits) {
    struct Visit {
        const char* what;
        int previousDay, previousHour;
        int month, day, hour;
        int stars;
        bool opens;
    };
    // The previous visit is always in March 2024. From the 3rd at 10:00 to the 6th at 11:00 the
    // stamp grows by 3 * 24 + 1 = 73, which opens the dialog; one hour less gives 72, which does
    // not. From 30 March to 2 April it changes by 1 - 28 * 24 = -671, so nothing opens.
    const Visit visits[] = {
        {"73 units later", 3, 10, 3, 6, 11, 0, true},
        {"exactly 72 units later", 3, 10, 3, 6, 10, 0, false},
        {"73 units later, three stars given", 3, 10, 3, 6, 11, 3, true},
        {"the 30th, then the 2nd of the next month", 30, 10, 4, 2, 10, 0, false},
        {"the same hour", 3, 10, 3, 3, 10, 0, false},
    };
    for (const Visit& visit : visits) {
        SCOPED_TRACE(visit.what);
        engine::SettingsStore* settings = engine::SettingsStore::getInstance();
        settings->setIntegerForKey("lastTimePlayed", stampAt(2024, 3, visit.previousDay, visit.previousHour));
        settings->setIntegerForKey("howManyStars", visit.stars);
        settings->setBoolForKey("didYouRateMe", visit.stars > 0);
        setClock(2024, visit.month, visit.day, visit.hour);

        testsupport::LogCapture log;
        runTitle();
        EXPECT_EQ(ratingDialogShown(), visit.opens);
        // The reminder logs the same line as a press of the rate button.
        EXPECT_EQ(log.contains("Button RATE ME was pressed"), visit.opens);
        const int now = stampAt(2024, visit.month, visit.day, visit.hour);
        EXPECT_TRUE(
            log.contains("DIF = " + std::to_string(now - stampAt(2024, 3, visit.previousDay, visit.previousHour))));
        // The stamp is renewed on each of these visits, whether the dialog opened or not, so the
        // next difference counts from this visit.
        EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey("lastTimePlayed", 0), now);
    }
}

// With no stored stamp there is nothing to subtract, so no difference is logged and no dialog
// opens. The logged month is 5, counted from 1, although tm_mon holds 4.
TEST_F(RatingReminderTest, FirstVisitOnlyWritesTheStamp) {
    setClock(2024, 5, 17, 8);
    testsupport::LogCapture log;
    runTitle();
    EXPECT_FALSE(ratingDialogShown());
    EXPECT_TRUE(log.contains("year->2024"));
    EXPECT_TRUE(log.contains("month->5"));
    EXPECT_TRUE(log.contains("date->17"));
    EXPECT_TRUE(log.contains("hour->8"));
    EXPECT_FALSE(log.containsSubstring("DIF = "));
    // Stored on disk at once, for the next launch.
    EXPECT_EQ(engine::SettingsStore(writable.path().string()).getIntegerForKey("lastTimePlayed", 0),
              stampAt(2024, 5, 17, 8));
}

TEST_F(RatingReminderTest, PlayersWhoGaveFourOrFiveStarsAreNeverReminded) {
    for (int stars : {4, 5}) {
        SCOPED_TRACE(stars);
        engine::SettingsStore* settings = engine::SettingsStore::getInstance();
        settings->setBoolForKey("didYouRateMe", true);
        settings->setIntegerForKey("howManyStars", stars);
        // Far below any stamp of the fake clock, so the difference would exceed 72 and open the
        // dialog if the check ran; the value staying at 1000 shows that it did not.
        settings->setIntegerForKey("lastTimePlayed", 1000);
        testsupport::LogCapture log;
        runTitle();
        EXPECT_FALSE(ratingDialogShown());
        EXPECT_FALSE(log.containsSubstring("year->"));
        EXPECT_EQ(settings->getIntegerForKey("lastTimePlayed", 0), 1000) << "the reminder did not run at all";
    }
}

TEST_F(RatingReminderTest, RatingDialogFromTheReminderSitsInTheTitleLayer) {
    // The difference is 9 * 24 + 12 = 228, well above 72.
    engine::SettingsStore::getInstance()->setIntegerForKey("lastTimePlayed", stampAt(2024, 3, 1, 0));
    setClock(2024, 3, 10, 12);
    TitleScene* title = runTitle();
    // Searched from the title layer, not from the scene, so a dialog placed beside the title would
    // not be found.
    const auto dialogs = findAll<Vantrel::RateMeDialog>(title);
    ASSERT_EQ(dialogs.size(), 1u);
    runFrames(40);
    // The zero vector relative to the anchor point is the anchor itself, which must land on the
    // middle of the visible area.
    const engine::Vec2 centre = dialogs[0]->convertToWorldSpaceAR(engine::Vec2{});
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_NEAR(centre.x, visible.width / 2.0f, 0.5f);
    EXPECT_NEAR(centre.y, visible.height / 2.0f, 0.5f);
}

}  // namespace
