// Game scene: the bonus stage that now and then takes the place of a level-up. For ten seconds
// only ordinary foods of the bonus group come, misses cost nothing, bombs are harmless and the
// blade is the widest; then the level the score has earned is set up.
#include "GameCenterController.h"
#include "GameConstants.h"
#include "KravixMainScene.h"
#include "LibVantrel/GoogleAnalyticsController.h"
#include "LibVantrel/I18n.h"
#include "action/Actions.h"

namespace {

constexpr float BONUS_STAGE_TIME = 10.0f;
constexpr float MESSAGE_DELAY = 0.1f;

}  // namespace

void KravixMainScene::setupBonusLevel() {
    bonusLevelActive = true;
    immunityActive = true;
    switchToGoldenBlade();
    setupPowerUpCountdown("clock2.png");

    const char* message = Vantrel::I18n::getInstance()->t("BonusLevel");
    showDialog(message != nullptr ? message : "Bonus stage", "instruction", MESSAGE_DELAY);
    setupBackground("Bg-natal.png");
    // The foods come from the bonus group now, and the next level-up lies out of reach.
    currentLevel = BONUS_LEVEL;

    runAction(engine::Sequence::create(engine::DelayTime::create(BONUS_STAGE_TIME), engine::CallFunc::create([this] {
                                           // The level the score has earned: one per 100 points
                                           // from the start level.
                                           const float earned = static_cast<float>(startLevel) + score / 100.0f;
                                           setupLevel(static_cast<int>(earned) - 1);
                                       })));

    Vantrel::GoogleAnalyticsController::sendEvent("Entered BONUS stage", ANALYTICS_CATEGORY, "Default screen",
                                                  ANALYTICS_VALUE, nullptr);
    GameCenterController::setAchievementProgress(ACHIEVEMENT_BONUS_LEVEL, 100);
}
