/*
 * Follows a font style from the theme file to the finished Label. The stored language decides
 * which part of the style is used: Latin languages get the TrueType font with its effects, the
 * others the system font without them. If the wanted part is missing, the label falls back to a
 * system font and an error is logged. The fixture loads the theme once per test, and the tests
 * then change the language between labels.
 */
#include <gtest/gtest.h>

#include "ErrorLogCheck.h"
#include "LibVantrel/Theme.h"
#include "ToolkitFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/text/Label.h"

using Vantrel::Theme;

namespace {

class ThemeLabel : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // Two directories are needed: the theme file comes from the fixtures, the font files it
        // names from the game's own resources.
        engine::FileUtils::getInstance()->setSearchPaths(
            {std::string(GRUBBIT_TEST_FIXTURES) + "/toolkit/theme/", std::string(GRUBBIT_RESOURCE_DIR) + "/ttf/"});
        // Has to come after the search paths, through which "theme.xml" is found.
        Theme::getInstance()->init("theme.xml");
    }

    static engine::Label* label(const char* key) { return Theme::getInstance()->labelWithFontStyleKey(key, "Grubbit"); }
};

}  // namespace

TEST_F(ThemeLabel, LatinLanguageGetsTheTrueTypeFontWithItsEffects) {
    engine::Label* l = label("both");
    ASSERT_NE(l, nullptr);
    EXPECT_FALSE(l->isSystemFont());
    EXPECT_EQ(l->getString(), "Grubbit");
    EXPECT_FLOAT_EQ(l->getFontSize(), 40.0f);
    EXPECT_EQ(l->getHorizontalAlignment(), engine::TextHAlignment::Left);
    EXPECT_EQ(l->getVerticalAlignment(), engine::TextVAlignment::Top);
    EXPECT_EQ(l->getDimensions(), engine::Size(0.0f, 0.0f));
    const engine::TextStyle& style = l->getTextStyle();
    EXPECT_EQ(style.textColor, engine::Color4B(10, 20, 30, 255));
    EXPECT_TRUE(style.outline);
    EXPECT_FLOAT_EQ(style.outlineThickness, 2.0f);  // 2.9 truncated
    EXPECT_EQ(style.outlineColor, engine::Color4B(1, 2, 3, 4));
    EXPECT_TRUE(style.glow);
    EXPECT_EQ(style.glowColor, engine::Color4B(5, 6, 7, 8));
    EXPECT_TRUE(style.shadow);
    EXPECT_EQ(style.shadowColor, engine::Color4B(9, 10, 11, 12));
    // The theme holds this offset as a Size; the label's style has it as a Vec2 with the same
    // numbers, negative y included.
    EXPECT_EQ(style.shadowOffset, engine::Vec2(2.0f, -3.0f));
    EXPECT_FLOAT_EQ(style.shadowBlurRadius, 4.0f);
}

TEST_F(ThemeLabel, NonLatinLanguagesGetThePlainSystemFont) {
    for (const char* code : {"ja", "zh", "ru", "ko", "ar"}) {
        // The theme is not loaded again after the switch; the next label follows the new language
        // because the choice is made when a label is created.
        setStoredLanguage(code);
        engine::Label* l = label("both");
        ASSERT_NE(l, nullptr) << code;
        EXPECT_TRUE(l->isSystemFont()) << code;
        EXPECT_FLOAT_EQ(l->getFontSize(), 40.0f);
        const engine::TextStyle& style = l->getTextStyle();
        EXPECT_EQ(style.textColor, engine::Color4B(200, 100, 50, 255)) << code;
        // Outline, glow and shadow belong to the TrueType part, so none of them may carry over to
        // the system font, even though "both" defines all three.
        EXPECT_FALSE(style.outline || style.glow || style.shadow) << code;
    }
    // Going back to a Latin language brings the TrueType font back, so the choice made for "ar"
    // was not kept.
    setStoredLanguage("fr");
    EXPECT_FALSE(label("both")->isSystemFont());
}

TEST_F(ThemeLabel, StyleWithOnlyASystemPartUsesItInEveryLanguage) {
    // "en" and "de" would normally take the TrueType part; with none in the style they use the
    // system part just as "ja" does.
    for (const char* code : {"en", "de", "ja"}) {
        setStoredLanguage(code);
        engine::Label* l = label("system-only");
        EXPECT_TRUE(l->isSystemFont()) << code;
        EXPECT_EQ(l->getTextStyle().textColor, engine::Color4B(1, 2, 3, 255)) << code;
        EXPECT_FLOAT_EQ(l->getFontSize(), 30.0f);
    }
}

TEST_F(ThemeLabel, UnknownStyleStillGivesALabelAndSaysWhatIsMissing) {
    testsupport::expectErrorLog("Theme: no font style \"no-such-style\" in theme.xml");
    testsupport::expectErrorLog("Theme: font style \"dialog\" has no <system> part");
    testsupport::LogCapture log;
    // The language is still English here, so the system font comes from the missing style and not
    // from the language.
    engine::Label* l = label("no-such-style");
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->isSystemFont());
    EXPECT_TRUE(log.containsSubstring("no font style \"no-such-style\" in theme.xml"));

    // A non-Latin language and a style without a system part: plain default font, reported.
    setStoredLanguage("ja");
    // Drops the first message so that the check below sees just what the second label logged.
    log.clear();
    l = label("dialog");
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->isSystemFont());
    EXPECT_TRUE(log.containsSubstring("font style \"dialog\" has no <system> part"));
}
