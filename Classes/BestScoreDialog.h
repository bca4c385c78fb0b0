#pragma once

#include <string>

#include "LibVantrel/Dialog.h"

/// The title's leader board where no game service is at hand (the desktop): a small board with
/// the player's rank picture and best score, made of the score board's frame, styles and rank
/// pictures. Main thread only.
class BestScoreDialog : public Vantrel::Dialog {
public:
    static constexpr const char* FRAME_PICTURE = "frame-level.png";
    /// Where the best score is kept (the score board writes it).
    static constexpr const char* BEST_SCORE_KEY = "best-kravix";
    /// Share of the screen's height the board covers (the score board covers 70 %).
    static constexpr float SCREEN_HEIGHT_SHARE = 0.5f;

    /// Frame `fileName`, filled with the stored best score. Autoreleased; null when the frame
    /// cannot be loaded.
    static BestScoreDialog* create(const std::string& fileName);

    void initMenu() override;
    int getBestScore() const { return best; }
    const std::string& getRankPicture() const { return rankPicture; }

protected:
    BestScoreDialog() = default;
    ~BestScoreDialog() override = default;

private:
    int best = 0;
    std::string rankPicture;
};
