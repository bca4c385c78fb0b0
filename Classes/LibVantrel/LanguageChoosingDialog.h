#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "LibVantrel/Dialog.h"

namespace engine {
class EventCustom;
class EventListenerCustom;
class MenuItem;
class Ref;
}  // namespace engine

namespace Vantrel {

/// Twelve flag buttons in a four-by-three grid, one per language the game offers. Pressing a
/// flag stores its two-letter code under "language" (which every text lookup consults) and
/// raises "Language_was_chosen" (user data: the pressed flag) for whoever subscribed; the dialog
/// stays open. Main thread only.
class LanguageChoosingDialog : public Dialog {
public:
    static constexpr int FLAG_COUNT = 12;

    /// Frame `fileName`: a cached sprite frame if there is one, else the picture file.
    /// Autoreleased; null when the frame cannot be loaded.
    static LanguageChoosingDialog* create(const std::string& fileName);
    /// The frame always from the sprite-frame cache.
    static LanguageChoosingDialog* createWithSpriteFrameName(const std::string& frameName);

    ~LanguageChoosingDialog() override;

    /// The dialog's menu, then the flags.
    void initMenu() override;
    /// One flag button carrying the code of `language` (a row of the flag table).
    engine::MenuItem* createFlagButton(const std::string& imageName, int language);
    void setupFlagButtons();
    void setupLabel();
    /// Stores the pressed flag's code and raises the event.
    void languageWasChosen(engine::Ref* sender);
    /// Calls `callback` for every "Language_was_chosen" of this dialog.
    void onLanguageWasChosen(std::function<void(engine::EventCustom*)> callback);

    /// The flag buttons in table order (null where a picture was missing).
    const std::array<engine::MenuItem*, FLAG_COUNT>& getFlags() const { return flags; }

protected:
    LanguageChoosingDialog() = default;

private:
    /// The latest subscription made by `onLanguageWasChosen`.
    engine::EventListenerCustom* languageChosenListener = nullptr;
    /// Every subscription (retained), removed with the dialog.
    std::vector<engine::EventListenerCustom*> subscriptions_;
    std::array<engine::MenuItem*, FLAG_COUNT> flags{};
    /// The code of each flag ("en", "zh", ...), pointed to by the flag's user data; the
    /// dialog owns them, so they live exactly as long as the buttons.
    std::array<std::array<char, 3>, FLAG_COUNT> codes{};
};

}  // namespace Vantrel
