#pragma once

#include <string>

#include "LibVantrel/Dialog.h"

namespace engine {
class MenuItem;
class Ref;
}  // namespace engine

class Level;

/// The dialog of the title's play button: a titled frame with a four-by-three grid of level
/// buttons, one per level of the requested page. Levels not reached yet show their "off"
/// picture and cannot be pressed; pressing a reached one starts the game at that level at once.
/// Which levels are reached is read when the buttons are built. Main thread only.
class LevelChoosingDialog : public Vantrel::Dialog {
public:
    /// Height of a level button as a share of the dialog's height.
    static constexpr float BUTTON_HEIGHT_SHARE = 0.24f;
    /// The grid holds the keys 1 to 12; other keys get no button.
    static constexpr int FIRST_KEY = 1;
    static constexpr int LAST_KEY = 12;

    /// Frame `fileName` (a cached sprite frame if there is one, else the picture file); the
    /// levels of `page`. Autoreleased; null when the frame cannot be loaded.
    static LevelChoosingDialog* create(const std::string& fileName, int page);

    /// The dialog's menu, then the level buttons of `page`.
    virtual void initMenu(int page);
    void setupLevelButtons(int page);
    /// Builds, places and adds one button, enabled when the level has been reached. Null (and no
    /// button) for a key outside the grid.
    engine::MenuItem* createLevelButton(const Level* level);
    /// Centre of the button of `key`, as fractions of the dialog. A key outside the grid is
    /// logged and gives (0, 0).
    static engine::Vec2 getPositionForButtonIndex(int key);
    void setupLabel();
    /// Starts the game at the pressed button's level.
    void levelWasChosen(engine::Ref* sender);

protected:
    LevelChoosingDialog() = default;
    ~LevelChoosingDialog() override = default;
    using Vantrel::Dialog::initMenu;
};
