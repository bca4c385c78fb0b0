/*
 * Follows a language choice from the title's button through the flag dialog to the settings file
 * and into a rebuilt title. The language in use is proved by opening the level dialog and reading
 * its caption. A choice replaces the title on the next frame, so pointers to the old one are only
 * compared afterwards.
 */
#include <gtest/gtest.h>

#include "LevelChoosingDialog.h"
#include "LibVantrel/LanguageChoosingDialog.h"
#include "MenuFixture.h"
#include "OtherGamesDialog.h"
#include "TitleScene.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

namespace {

using TitleLanguageTest = MenuTest;

engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

// Reads the first label of the last dialog found; the bracketed texts make a failed comparison say
// which part was absent.
std::string levelDialogCaption() {
    const auto dialogs = MenuTest::findAll<LevelChoosingDialog>(running());
    if (dialogs.empty()) return "(no dialog)";
    const auto labels = MenuTest::findAll<engine::Label>(dialogs.back());
    return labels.empty() ? "(no label)" : labels[0]->getString();
}

TEST_F(TitleLanguageTest, LanguageButtonOpensTheDialogAndFoldsThePanelIn) {
    TitleScene* title = runTitle();
    title->settingsWasClicked(nullptr);
    // The language button leaves last, at 0.2 s, and flies for half a second, so 60 frames leave
    // it in place and ready for a tap.
    runFrames(60);
    // Capture starts after the first settings press, so the SETTINGS line below can only come from
    // the language button folding the panel in.
    testsupport::LogCapture log;
    tap(title->getLanguageItem());
    EXPECT_TRUE(log.contains("Button LANGUAGE was pressed"));
    EXPECT_TRUE(log.contains("Button SETTINGS was pressed"));
    EXPECT_FALSE(title->isSettingsOpen());
    EXPECT_EQ(findAll<Vantrel::LanguageChoosingDialog>(running()).size(), 1u);
}

TEST_F(TitleLanguageTest, ChoosingSpanishStoresSpAndRebuildsTheTitleInSpanish) {
    TitleScene* old = runTitle();
    old->languageWasClicked(nullptr);
    const auto dialogs = findAll<Vantrel::LanguageChoosingDialog>(running());
    ASSERT_EQ(dialogs.size(), 1u);
    runFrames(40);

    testsupport::LogCapture log;
    // Flag 5 stands for the code 'sp', as the log line shows.
    tap(dialogs[0]->getFlags()[5]);
    EXPECT_TRUE(log.contains("A language was chosen: 'sp'"));
    // A second store object reads the file in the writable folder, so this passes only if the
    // choice was already written to disk.
    EXPECT_EQ(engine::SettingsStore(writable.path().string()).getStringForKey("language"), "sp");

    runFrames(1);
    TitleScene* rebuilt = runningTitle();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, old);
    EXPECT_NE(rebuilt->getPlayItem(), nullptr) << "buttons rebuilt";
    EXPECT_TRUE(findAll<Vantrel::LanguageChoosingDialog>(running()).empty());
    rebuilt->sliceWasClicked(nullptr);
    EXPECT_EQ(levelDialogCaption(), "Elige un nivel");
}

TEST_F(TitleLanguageTest, ChoosingTheLanguageInUseStillRebuilds) {
    storeLanguage("en");
    TitleScene* old = runTitle();
    old->languageWasClicked(nullptr);
    runFrames(40);
    // Flag 0 is the language already stored; the new title pointer shows that the choice is not
    // skipped as unchanged.
    tap(findAll<Vantrel::LanguageChoosingDialog>(running())[0]->getFlags()[0]);
    runFrames(1);
    EXPECT_NE(runningTitle(), old);
    EXPECT_EQ(engine::SettingsStore(writable.path().string()).getStringForKey("language"), "en");
}

TEST_F(TitleLanguageTest, StoredLanguageWinsAfterARestart) {
    storeLanguage("ja");
    // Works only because storeLanguage has flushed; an unflushed value would be lost with the
    // instance.
    engine::SettingsStore::destroyInstance();  // as after a restart: read from the file again
    TitleScene* title = runTitle();
    title->sliceWasClicked(nullptr);
    EXPECT_EQ(levelDialogCaption(), "ステージを選んでね");
}

}  // namespace
