#pragma once

#include <array>
#include <functional>
#include <string>

#include "LibVantrel/Dialog.h"

namespace engine {
class MenuItem;
class Ref;
class Sprite;
}  // namespace engine

namespace Vantrel {

/// Asks the player for one to five stars. Four or five stars open the app's rating page; one to
/// three show a thank-you box. Either way the choice is stored under "howManyStars" (and
/// "didYouRateMe" becomes true), the stars light up, and the dialog fades and closes 2.5 s
/// later. Opening the dialog lights the stars of the stored count. Main thread only.
class RateMeDialog : public Dialog {
public:
    static constexpr int STAR_COUNT = 5;

    /// Frame `fileName` (callers pass "star-frame.png"): a cached sprite frame if there is one,
    /// else the picture file. Autoreleased; null when the frame cannot be loaded.
    static RateMeDialog* create(const std::string& fileName);
    ~RateMeDialog() override;

    /// The dialog's menu, then the five stars.
    void initMenu() override;
    /// The title and the "entered" analytics event.
    void initLabel();
    void setupStars();
    engine::MenuItem* createStar(std::function<void(engine::Ref*)> callback);
    /// Lights the first `count` stars (the others stay as they are) and stores the rating.
    void makeThemShine(int count);
    void unselectAllStars();
    void star1WasClicked(engine::Ref* sender);
    void star2WasClicked(engine::Ref* sender);
    void star3WasClicked(engine::Ref* sender);
    void star4WasClicked(engine::Ref* sender);
    void star5WasClicked(engine::Ref* sender);
    void showThankYouMsg();

    /// The star buttons, left to right.
    std::array<engine::MenuItem*, STAR_COUNT> getStars() const { return {star1, star2, star3, star4, star5}; }
    engine::Sprite* getThankYouBox() const { return thankYouBox; }

private:
    RateMeDialog() = default;
    /// What every star does: relight, store and then thank or open the rating page.
    void starWasClicked(int count);
    /// Fades the dialog out and closes it, 2.5 s from now.
    void fadeAndClose();

    engine::MenuItem* star1 = nullptr;
    engine::MenuItem* star2 = nullptr;
    engine::MenuItem* star3 = nullptr;
    engine::MenuItem* star4 = nullptr;
    engine::MenuItem* star5 = nullptr;
    engine::Sprite* thankYouBox = nullptr;
};

}  // namespace Vantrel
