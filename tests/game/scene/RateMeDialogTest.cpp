#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "LibVantrel/I18n.h"
#include "LibVantrel/RateMeDialog.h"
#include "core/Director.h"
#include "menu/MenuItem.h"
#include "platform/SettingsStore.h"
#include "scene/Scene.h"
#include "text/Label.h"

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

// The question is centred at 0.45 of the frame; a language that writes it wider than 85 % of
// the frame (Arabic) is shrunk to that width, the others keep their size.
TEST_F(RateMeDialogTest, TheQuestionFitsInEightyFivePercentOfTheFrameInEveryLanguage) {
    for (const char* code : {"en", "zh", "fr", "it", "de", "sp", "ru", "ko", "ja", "hu", "pt", "ar"}) {
        SCOPED_TRACE(code);
        engine::SettingsStore::getInstance()->setStringForKey("language", code);
        Vantrel::RateMeDialog* dialog = openDialog(0);
        ASSERT_NE(dialog, nullptr);
        const std::vector<engine::Label*> questions = labelsWithText(Vantrel::I18n::getInstance()->t("rate-me"));
        ASSERT_EQ(questions.size(), 1u);
        const engine::Label* question = questions.front();
        const float frameWidth = dialog->getContentSize().width;
        EXPECT_LE(question->getBoundingBox().size.width, 0.85f * frameWidth + 0.5f);
        EXPECT_LE(question->getScale(), 1.0f);
        if (std::string(code) == "en") {
            EXPECT_FLOAT_EQ(question->getScale(), 1.0f);
        }
        if (std::string(code) == "ar") {
            EXPECT_LT(question->getScale(), 1.0f);
        }
    }
}

}  // namespace
