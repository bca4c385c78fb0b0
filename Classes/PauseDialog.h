#pragma once

#include <functional>
#include <string>

#include "LibVantrel/Dialog.h"

namespace engine {
class MenuItem;
}

/// The small dialog over a paused game: a "Paused" title and two buttons, Resume and back to
/// the title. Resume (and the back key) closes the dialog and then calls the resume callback;
/// the title button calls its callback at once. Main thread only.
class PauseDialog : public Vantrel::Dialog {
public:
    static constexpr const char* FRAME_PICTURE = "frame.png";
    /// Share of the screen's width the dialog covers.
    static constexpr float SCREEN_WIDTH_SHARE = 0.5f;

    /// Frame `fileName` (a cached sprite frame if there is one, else the picture file).
    /// Autoreleased; null when the frame cannot be loaded.
    static PauseDialog* create(const std::string& fileName, std::function<void()> resume,
                               std::function<void()> backToTitle);

    void initMenu() override;
    void resumeWasClicked(engine::Ref* sender);
    void titleWasClicked(engine::Ref* sender);
    /// The back key resumes, as the Resume button does.
    void backKeyWasPressed() override;

    engine::MenuItem* getResumeItem() const { return resumeItem; }
    engine::MenuItem* getTitleItem() const { return titleItem; }

protected:
    PauseDialog() = default;
    ~PauseDialog() override = default;

private:
    std::function<void()> resume;
    std::function<void()> backToTitle;
    engine::MenuItem* resumeItem = nullptr;
    engine::MenuItem* titleItem = nullptr;
    bool answered = false;
};
