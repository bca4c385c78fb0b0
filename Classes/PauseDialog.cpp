/*
 * Builds a pause dialog with a title and two buttons, one to resume and one to go back to the
 * title screen, and reports the choice through the two callbacks given at creation. The back key
 * counts as resuming. Both answers share one flag, so the first one wins and later taps or key
 * presses do nothing.
 */
#include "PauseDialog.h"

#include "LibVantrel/I18n.h"
#include "LibVantrel/Theme.h"
#include "TextButton.h"
#include "engine/menu/Menu.h"
#include "engine/text/Label.h"

PauseDialog* PauseDialog::create(const std::string& fileName, std::function<void()> resume,
                                 std::function<void()> backToTitle) {
    auto* dialog = new PauseDialog();
    dialog->resume = std::move(resume);
    dialog->backToTitle = std::move(backToTitle);
    if (!dialog->initWithImageName(fileName)) {
        delete dialog;
        return nullptr;
    }
    dialog->initMenu();
    dialog->autorelease();
    return dialog;
}

void PauseDialog::initMenu() {
    Dialog::initMenu();
    const engine::Size frame = getContentSize();

    if (engine::Label* title =
            Vantrel::Theme::getInstance()->labelWithFontStyleKey("game-over", Vantrel::I18n::textOrKey("paused"))) {
        title->setHorizontalAlignment(engine::TextHAlignment::Center);
        addChild(title);
        // Never wider than the frame's inner part, whatever the language.
        const float widest = 0.8f * frame.width;
        title->setScale(1.4f);
        // In a frame 500 wide the limit is 400: a title 300 wide would take 420 at scale 1.4, so
        // it gets 400 / 300, about 1.33.
        if (1.4f * title->getContentSize().width > widest) title->setScale(widest / title->getContentSize().width);
        title->setPosition(0.5f * frame.width, 0.66f * frame.height);
    }

    // Both buttons as wide as the wider of the two, side by side in the lower half.
    const float buttonWidth = 0.36f * frame.width;
    resumeItem = makeTextButton("resume", 1.3f, buttonWidth, [this](engine::Ref* sender) { resumeWasClicked(sender); });
    titleItem = makeTextButton("to-title", 1.3f, buttonWidth, [this](engine::Ref* sender) { titleWasClicked(sender); });
    for (engine::MenuItem* item : {resumeItem, titleItem}) {
        if (item == nullptr) continue;
        menu->addChild(item);
        const float widest = 0.42f * frame.width;
        // The centres set below lie 0.44 of the frame apart, so this cap of 0.42 keeps the buttons
        // from touching: in a frame 500 wide, 210 each with 10 between them.
        if (item->getContentSize().width > widest) item->setScale(widest / item->getContentSize().width);
    }
    // Centres at these fractions of the frame (placeOn would line up the buttons' edges instead).
    if (resumeItem != nullptr) resumeItem->setPosition(0.28f * frame.width, 0.32f * frame.height);
    if (titleItem != nullptr) titleItem->setPosition(0.72f * frame.width, 0.32f * frame.height);
}

void PauseDialog::resumeWasClicked(engine::Ref* /*sender*/) {
    if (answered) return;
    // Set before closing and calling back, so that an answer arriving during either is ignored.
    answered = true;
    close(nullptr);
    if (resume) resume();
}

void PauseDialog::titleWasClicked(engine::Ref* /*sender*/) {
    if (answered) return;
    answered = true;
    clickSound();
    // Unlike resuming, this path does not close the dialog; it only calls back.
    if (backToTitle) backToTitle();
}

void PauseDialog::backKeyWasPressed() { resumeWasClicked(nullptr); }
