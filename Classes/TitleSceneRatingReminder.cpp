// The rating reminder: brings up the rating dialog when enough time has passed between two
// visits to the title, for as long as the player has not given four or five stars.
#include <ctime>
#include <utility>

#include "TitleScene.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"

namespace {

// Offset of the hour stamp. Stored stamps of earlier versions depend on it, so it stays.
constexpr int HOUR_STAMP_OFFSET = 16644730;
constexpr int HIGHEST_STARS_THAT_GET_REMINDED = 3;

TitleScene::LocalTimeSource& timeSource() {
    static TitleScene::LocalTimeSource source;
    return source;
}

}  // namespace

void TitleScene::setLocalTimeSource(LocalTimeSource source) { timeSource() = std::move(source); }

std::tm TitleScene::localTimeNow() {
    if (timeSource()) return timeSource()();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

int TitleScene::hourStampOf(const std::tm& time) {
    return time.tm_year + time.tm_mon + 24 * time.tm_mday + time.tm_hour + HOUR_STAMP_OFFSET;
}

bool TitleScene::shouldRemindOfRating() {
    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    return !settings->getBoolForKey("didYouRateMe", false) ||
           settings->getIntegerForKey("howManyStars", 0) <= HIGHEST_STARS_THAT_GET_REMINDED;
}

void TitleScene::didYouRateMe() {
    const std::tm now = localTimeNow();
    engine::log("year->%d", now.tm_year + 1900);
    engine::log("month->%d", now.tm_mon + 1);
    engine::log("date->%d", now.tm_mday);
    engine::log("hour->%d", now.tm_hour);
    const int stamp = hourStampOf(now);

    engine::SettingsStore* settings = engine::SettingsStore::getInstance();
    const int lastTimePlayed = settings->getIntegerForKey("lastTimePlayed", 0);
    if (lastTimePlayed != 0) {
        const int difference = stamp - lastTimePlayed;
        engine::log("DIF = %d", difference);
        if (difference > RATING_REMINDER_GAP &&
            settings->getIntegerForKey("howManyStars", 0) <= HIGHEST_STARS_THAT_GET_REMINDED) {
            rateMeWasClicked(nullptr);
        }
    }
    // Saved at once: the next visit may come after the app has been killed.
    settings->setIntegerForKey("lastTimePlayed", stamp);
    settings->flush();
}
