#pragma once

/// Leader board and achievements. No such service is wired on this platform: every call does
/// nothing and callers need no result. Main thread only.
class GameCenterController {
public:
    GameCenterController() = delete;

    static void authenticateLocalPlayer(void* context);
    /// Whether a game service is wired (false here): without one the title shows its own board.
    static bool isAvailable();
    /// The service's own leader-board screen.
    static void showGameCenter();
    static void submitScoreToLeaderBoard(const char* leaderBoardId, int score);
    /// `percent` 100 means achieved.
    static void setAchievementProgress(const char* achievementId, int percent);
};
