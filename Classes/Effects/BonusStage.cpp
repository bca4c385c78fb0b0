// The bonus stage: countdown, message and background at once, its end ten seconds later.
#include "Effects/BonusStage.h"

#include <utility>

#include "GameCenterController.h"
#include "GameConstants.h"
#include "LibVantrel/GoogleAnalyticsController.h"
#include "LibVantrel/I18n.h"
#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

namespace {

constexpr float MESSAGE_DELAY = 0.1f;
constexpr const char* COUNTDOWN_FACE = "clock2.png";
constexpr const char* BACKGROUND = "Bg-natal.png";

}  // namespace

// Only a reference to the stage is kept, so the stage must outlive this object.
BonusStage::BonusStage(engine::Node& stage, Callbacks callbacks) : stage_(stage), callbacks_(std::move(callbacks)) {}

void BonusStage::start() {
    // Each callback is checked before its call, so one left empty just drops its piece of the
    // show.
    if (callbacks_.startCountdown) callbacks_.startCountdown(COUNTDOWN_FACE);
    const char* message = Vantrel::I18n::getInstance()->t("BonusLevel");
    if (callbacks_.showMessage) {
        // The English text stands in when the translation lookup gives null.
        callbacks_.showMessage(message != nullptr ? message : "Bonus stage", "instruction", MESSAGE_DELAY);
    }
    if (callbacks_.showBackground) callbacks_.showBackground(BACKGROUND);

    // The timer runs on the stage, which owns this show.
    stage_.runAction(engine::Sequence::create(engine::DelayTime::create(STAGE_TIME), engine::CallFunc::create([this] {
                                                  if (callbacks_.ended) callbacks_.ended();
                                              })));

    // Reported at the start, so a stage that is left early counts as entered too.
    Vantrel::GoogleAnalyticsController::sendEvent("Entered BONUS stage", ANALYTICS_CATEGORY, "Default screen",
                                                  ANALYTICS_VALUE, nullptr);
    GameCenterController::setAchievementProgress(ACHIEVEMENT_BONUS_LEVEL, 100);
}
