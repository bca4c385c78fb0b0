#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "LibVantrel/I18n.h"
#include "LibVantrel/RateMeDialog.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/text/TextRasterizer.h"

namespace {

class RateMeDialogTest : public GameSceneTest {
protected:
    static constexpr int INK_ALPHA = 128;  // the glyphs and their outline, not the soft shadow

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
    /// Height above the bottom of `label`'s bounding box (parent's points) of its lowest drawn
    /// row: the line box of a system face reaches well below the glyphs. 0 when nothing is drawn.
    static float inkAboveBottom(engine::Label* label) {
        label->updateBitmap(1.0f);
        const engine::RasterizedText& bitmap = label->getBitmap();
        int lowest = -1;
        for (int y = 0; y < bitmap.image.height; ++y) {
            for (int x = 0; x < bitmap.image.width; ++x) {
                if (bitmap.image.at(x, y).a > INK_ALPHA) lowest = y;
            }
        }
        if (lowest < 0 || bitmap.boxHeight <= 0) return 0.0f;
        const float contentHeight = label->getContentSize().height;
        const float pointsPerPixel = contentHeight / static_cast<float>(bitmap.boxHeight);
        const float belowBottom = static_cast<float>(lowest + 1 - (bitmap.boxY + bitmap.boxHeight)) * pointsPerPixel;
        return -belowBottom * label->getScaleY();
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
        // Written beside the frame, but written: the next start of the program reads it.
        reloadSettings();
        EXPECT_TRUE(engine::SettingsStore::getInstance()->getBoolForKey("didYouRateMe"));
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

// The thank-you box rises to the dialog's middle and waits there 1.5 s: it stays below the drawn
// lines of the question, which sit lower in the languages written with a system face (Russian,
// Chinese, Japanese, Korean), and its thanks stay inside it.
TEST_F(RateMeDialogTest, TheThankYouBoxStaysBelowTheQuestionAndHoldsItsTextInEveryLanguage) {
    for (const char* code : {"en", "zh", "fr", "it", "de", "sp", "ru", "ko", "ja", "hu", "pt", "ar"}) {
        SCOPED_TRACE(code);
        engine::SettingsStore::getInstance()->setStringForKey("language", code);
        Vantrel::RateMeDialog* dialog = openDialog(0);
        ASSERT_NE(dialog, nullptr);
        const engine::RefPtr<Vantrel::RateMeDialog> keep(dialog);
        dialog->star2WasClicked(nullptr);
        runFrames(45);  // the box has risen to its place
        const engine::Sprite* box = dialog->getThankYouBox();
        ASSERT_NE(box, nullptr);
        const std::vector<engine::Label*> questions = labelsWithText(Vantrel::I18n::getInstance()->t("rate-me"));
        ASSERT_EQ(questions.size(), 1u);
        engine::Label* question = questions.front();
        const float questionInkBottom = question->getBoundingBox().getMinY() + inkAboveBottom(question);
        const engine::Rect banner = box->getBoundingBox();
        EXPECT_LE(banner.getMaxY(), questionInkBottom);
        EXPECT_LE(banner.size.width, dialog->getContentSize().width);

        const std::vector<engine::Label*> thanks = labelsWithText(Vantrel::I18n::getInstance()->t("thankYouForRating"));
        ASSERT_EQ(thanks.size(), 1u);
        const engine::Rect text = thanks.front()->getBoundingBox();
        EXPECT_GE(text.getMinX(), 0.0f);
        EXPECT_LE(text.getMaxX(), box->getContentSize().width);
        dialog->close(nullptr);
        runFrames(30);
    }
}

}  // namespace
