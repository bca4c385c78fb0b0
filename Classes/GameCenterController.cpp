/*
 * Answers the game's leader-board and achievement calls with empty bodies that keep no state and
 * never read their pointers, so null arguments and any call order work.
 */
#include "GameCenterController.h"

void GameCenterController::authenticateLocalPlayer(void* /*context*/) {}

bool GameCenterController::isAvailable() { return false; }

void GameCenterController::showGameCenter() {}

void GameCenterController::submitScoreToLeaderBoard(const char* /*leaderBoardId*/, int /*score*/) {}

void GameCenterController::setAchievementProgress(const char* /*achievementId*/, int /*percent*/) {}
