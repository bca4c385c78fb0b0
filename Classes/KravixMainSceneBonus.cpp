// Game scene: the rules of the bonus stage that now and then takes the place of a level-up. For
// ten seconds only ordinary foods of the bonus group come, misses cost nothing, bombs are
// harmless and the blade is the widest; then the level the score has earned is set up. Its show
// and timing are Effects/BonusStage.
#include "Effects/BonusStage.h"
#include "KravixMainScene.h"
#include "KravixRules.h"
#include "Level/LevelDAO.h"

void KravixMainScene::setupBonusLevel() {
    bonusLevelActive = true;
    immunityActive = true;
    switchToGoldenBlade();
    // Its countdown, message and background; its end comes back as `endBonusLevel`.
    bonusStage->start();
    // The foods come from the bonus group now, and the next level-up lies out of reach.
    currentLevel = BONUS_LEVEL;
}

void KravixMainScene::endBonusLevel() {
    // The stage's own flags end with it, even when a power-up taken during the stage has
    // restarted the countdown: that power-up keeps only what it gave.
    bonusLevelActive = false;
    if (!immunityByPowerUp) immunityActive = false;
    if (gameOver) return;  // nothing levels up behind the score board
    rebuildBladeIfAllowed();

    // The stage the score has earned (one per 100 points from the start level), set up once:
    // the next level-up then lies 100 points ahead, as after any other level-up.
    const int levelCount = LevelDAO::getInstance()->numberOfLevels();
    const KravixRules::LevelWrap earned =
        KravixRules::levelOfStage(KravixRules::earnedStage(startLevel, score), levelCount);
    if (earned.levelCycle == levelCycle) {
        setupLevel(earned.currentLevel);
    } else {
        // A request past the last level starts the cycle after the current one.
        levelCycle = earned.levelCycle - 1;
        setupLevel(earned.currentLevel + levelCount);
    }
}
