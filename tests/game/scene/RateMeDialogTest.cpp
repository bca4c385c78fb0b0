#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "LibVantrel/RateMeDialog.h"
#include "core/Director.h"
#include "menu/MenuItem.h"
#include "platform/SettingsStore.h"
#include "scene/Scene.h"

namespace {

class RateMeDialogTest : public GameSceneTest {
protected:
    Vantrel::RateMeDialog* openDialog(int storedStars) {
        engine::SettingsStore::getInstance()->setIntegerForKey("howManyStars", storedStars);
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        runFrames(1);
        Vantrel::RateMeDialog* dialog = Vantrel::RateMeDialog::create("star-frame.png");
        dialog->addCloseButton("close-small.png", {1.0f, 1.0f});
        dialog->show(nullptr);
        return dialog;
    }
    static std::string litStars(const Vantrel::RateMeDialog* dialog) {
        std::string lit;
        for (const engine::MenuItem* star : dialog->getStars()) lit += star->isSelected() ? '*' : '.';
        return lit;
    }
};

TEST_F(RateMeDialogTest, OpeningShowsTheStoredStarsAndMarksTheQuestionAsked) {
    struct Case {
        int stored;
        const char* lit;
    };
    for (const Case c : {Case{0, "....."}, Case{2, "**..."}, Case{4, "****."}, Case{5, "*****"}}) {
        SCOPED_TRACE(c.stored);
        Vantrel::RateMeDialog* dialog = openDialog(c.stored);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(litStars(dialog), c.lit);
        EXPECT_TRUE(engine::SettingsStore::getInstance()->getBoolForKey("didYouRateMe"));
        EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey("howManyStars"), c.stored);
    }
}

TEST_F(RateMeDialogTest, AStarRelightsTheRowStoresTheCountAndCloses) {
    Vantrel::RateMeDialog* dialog = openDialog(5);
    const engine::RefPtr<Vantrel::RateMeDialog> keep(dialog);
    dialog->star2WasClicked(nullptr);
    EXPECT_EQ(litStars(dialog), "**...");
    EXPECT_NE(dialog->getThankYouBox(), nullptr);
    reloadSettings();
    EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey("howManyStars"), 2);
    EXPECT_NE(dialog->getParent(), nullptr);
    runFrames(180);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(RateMeDialogTest, FourOrFiveStarsOpenTheRatingPageInsteadOfThanking) {
    Vantrel::RateMeDialog* dialog = openDialog(0);
    const engine::RefPtr<Vantrel::RateMeDialog> keep(dialog);
    dialog->star4WasClicked(nullptr);
    EXPECT_EQ(litStars(dialog), "****.");
    EXPECT_EQ(dialog->getThankYouBox(), nullptr);
    EXPECT_TRUE(log_.contains("that was a GOOD RATE") || log_.containsSubstring("that was a GOOD RATE"));
    EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey("howManyStars"), 4);
    runFrames(180);  // the close plays its 0.3 s shrink and fade
    EXPECT_EQ(dialog->getParent(), nullptr);
}

}  // namespace
