#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Menu;
class MenuItem;
class Ref;
}  // namespace engine

namespace Vantrel {

class Dialog;

/// The title's other-games button: shows one game's icon at a time and switches to the next
/// every "refreshFrequency" seconds of the local clock, cycling through the catalogue. A tap
/// opens the list of all the games. The owner starts and stops the per-frame step
/// (`scheduleUpdate`). Main thread only.
class OtherGames : public engine::Node {
public:
    /// The local calendar time (tests give their own).
    using LocalTimeSource = std::function<std::tm()>;
    /// Makes the list dialog opened by a tap, from its frame picture. The game registers it:
    /// the list belongs to the game, the button to the toolkit.
    using DialogFactory = std::function<Dialog*(const std::string& frameName)>;

    /// Autoreleased; null (with a log line) when the catalogue holds no game to show.
    static OtherGames* create();
    ~OtherGames() override;

    /// Measures the first icon: the node's content size is its size at 20 % of the screen height.
    void setupMenuAndContentSize();
    /// Shows the next icon once `refreshFrequency` seconds have passed since the last change.
    /// `dt` is not used: the local clock decides.
    void update(float dt) override;
    /// Opens the list of the other games.
    void otherGamesWasClicked(engine::Ref* sender);
    void clickSound();

    /// Seconds of the pseudo-clock: seconds + 60 x (minutes + 60 x (hours + 24 x (day +
    /// 30 x month))), month from 0; every month counts 30 days and the year is ignored.
    static double pseudoClockOf(const std::tm& time);
    /// Replaces the clock (tests); an empty function restores the real local time.
    static void setLocalTimeSource(LocalTimeSource source);
    static void setDialogFactory(DialogFactory factory);

    engine::Menu* getMenu() const { return menu; }
    engine::MenuItem* getCurrentItem() const { return currentItem; }
    int getNextPosition() const { return nextPosition; }

protected:
    OtherGames() = default;
    bool init() override;

private:
    static std::tm localTimeNow();
    void showGameAt(int position);

    engine::Menu* menu = nullptr;
    engine::MenuItem* currentItem = nullptr;
    /// Pseudo-clock seconds of the last change. Kept in double: a float of that size is only
    /// accurate to two seconds late in the year.
    double lastChangeTime = 0.0;
    int nextPosition = -1;
};

}  // namespace Vantrel
