/*
 * Checks how Theme turns its XML file into FontStyle objects and how it parses colour and size
 * texts. The fixture loads "theme.xml" and the ThemeLoading tests look styles up by key; some call
 * init() again with another file, which works on the same singleton. The ThemeValueTexts tests
 * call the static parse functions directly and need no theme. Errors in the input are logged as
 * "Assert failed" lines and the program carries on, so those tests read the log.
 */
#include <gtest/gtest.h>

#include "ErrorLogCheck.h"
#include "LibVantrel/Theme.h"
#include "ToolkitFixture.h"

using Vantrel::Theme;

namespace {

class ThemeLoading : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        useFixtureFolder("theme");
        Theme::getInstance()->init("theme.xml");
    }

    // Returns null for an unknown key, so tests that are not sure of the key check the result
    // before using it.
    static Vantrel::FontStyle* style(const char* key) { return Theme::getInstance()->getFontStyle(key); }
};

}  // namespace

TEST_F(ThemeLoading, ReadsEveryPartOfAStyle) {
    Vantrel::FontStyle* both = style("both");
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->getKey(), "both");
    EXPECT_FLOAT_EQ(both->getSize(), 40.0f);

    Vantrel::TTFFontStyle* ttf = both->getTtfFontStyle();
    ASSERT_NE(ttf, nullptr);
    EXPECT_EQ(ttf->getName(), "Lato-Bold.ttf");
    EXPECT_EQ(ttf->getColor(), engine::Color3B(10, 20, 30));
    ASSERT_NE(ttf->getOutline(), nullptr);
    // The loaded style keeps the fraction; the cut from 2.9 to 2 shows up later, in the label's
    // outline thickness.
    EXPECT_FLOAT_EQ(ttf->getOutline()->getSize(), 2.9f);
    EXPECT_EQ(ttf->getOutline()->getColor(), engine::Color4B(1, 2, 3, 4));
    ASSERT_NE(ttf->getGlow(), nullptr);
    EXPECT_EQ(ttf->getGlow()->getColor(), engine::Color4B(5, 6, 7, 8));
    ASSERT_NE(ttf->getShadow(), nullptr);
    EXPECT_EQ(ttf->getShadow()->getColor(), engine::Color4B(9, 10, 11, 12));
    // A Size serves as the offset here, so a negative height is a valid value.
    EXPECT_EQ(ttf->getShadow()->getOffset(), engine::Size(2.0f, -3.0f));
    EXPECT_EQ(ttf->getShadow()->getBlurRadius(), 4);

    ASSERT_NE(both->getSystemFontStyle(), nullptr);
    EXPECT_EQ(both->getSystemFontStyle()->getName(), "Noto Sans");
    EXPECT_EQ(both->getSystemFontStyle()->getColor(), engine::Color3B(200, 100, 50));

    Vantrel::FontStyle* systemOnly = style("system-only");
    ASSERT_NE(systemOnly, nullptr);
    // A part missing from the file is a null pointer, not an object with defaults, so callers must
    // test for it.
    EXPECT_EQ(systemOnly->getTtfFontStyle(), nullptr);
    EXPECT_NE(systemOnly->getSystemFontStyle(), nullptr);
}

TEST_F(ThemeLoading, MissingAttributesTakeTheLoadersDefaultsNotTheClassDefaults) {
    // Both styles must end up with the same numbers: a value that cannot be read is treated like
    // one that is not there.
    for (const char* key : {"defaults", "unreadable"}) {
        SCOPED_TRACE(key);
        Vantrel::FontStyle* s = style(key);
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->getSize(), 12.0f);
        Vantrel::TTFFontStyle* ttf = s->getTtfFontStyle();
        ASSERT_NE(ttf, nullptr);
        EXPECT_EQ(ttf->getColor(), engine::Color3B(255, 255, 255));
        ASSERT_NE(ttf->getOutline(), nullptr);
        // Outline size 5, blur radius 1 and opaque black apply when the element exists but its
        // attributes give nothing. An element that is absent gives null instead, as the glow check
        // on "unreadable" shows further down.
        EXPECT_FLOAT_EQ(ttf->getOutline()->getSize(), 5.0f);
        EXPECT_EQ(ttf->getOutline()->getColor(), engine::Color4B(0, 0, 0, 255));
        ASSERT_NE(ttf->getShadow(), nullptr);
        EXPECT_EQ(ttf->getShadow()->getColor(), engine::Color4B(0, 0, 0, 255));
        EXPECT_EQ(ttf->getShadow()->getOffset(), engine::Size(0.0f, 0.0f));
        EXPECT_EQ(ttf->getShadow()->getBlurRadius(), 1);
    }
    Vantrel::FontStyle* defaults = style("defaults");
    // A glow without colour glows opaque black, not the class's white.
    ASSERT_NE(defaults->getTtfFontStyle()->getGlow(), nullptr);
    EXPECT_EQ(defaults->getTtfFontStyle()->getGlow()->getColor(), engine::Color4B(0, 0, 0, 255));
    // Parts without a name keep "Arial"; a system part without colour is white.
    EXPECT_EQ(defaults->getTtfFontStyle()->getName(), "Arial");
    EXPECT_EQ(defaults->getSystemFontStyle()->getName(), "Arial");
    EXPECT_EQ(defaults->getSystemFontStyle()->getColor(), engine::Color3B(255, 255, 255));
    // Effects that are not written stay absent.
    EXPECT_EQ(style("unreadable")->getTtfFontStyle()->getGlow(), nullptr);
    EXPECT_EQ(style("unreadable")->getSystemFontStyle(), nullptr);
}

TEST_F(ThemeLoading, ColourComponentsKeepTheirLowEightBits) {
    Vantrel::TTFFontStyle* ttf = style("wrapping")->getTtfFontStyle();
    // Components are wrapped to eight bits, not clamped to 0..255: 300 becomes 300 - 256 = 44, and
    // -1 becomes 255.
    EXPECT_EQ(ttf->getColor(), engine::Color3B(44, 255, 0));
    EXPECT_EQ(ttf->getOutline()->getColor(), engine::Color4B(0, 254, 255, 232));
}

TEST_F(ThemeLoading, FirstChildOfEachKindCountsAndLaterFontsReplaceEarlierOnes) {
    Vantrel::FontStyle* s = style("first-child-counts");
    // Within one style the first part of a kind wins, which is the opposite of the rule between
    // styles tested below.
    EXPECT_EQ(s->getTtfFontStyle()->getName(), "first.ttf");
    EXPECT_FLOAT_EQ(s->getTtfFontStyle()->getOutline()->getSize(), 1.0f);
    EXPECT_EQ(s->getSystemFontStyle()->getName(), "first system");

    // When two fonts share a key, the later one takes its place, so "dialog" has the name and size
    // of the last definition.
    EXPECT_EQ(style("dialog")->getTtfFontStyle()->getName(), "new.ttf");
    EXPECT_FLOAT_EQ(style("dialog")->getSize(), 20.0f);
    EXPECT_EQ(style("not-a-font"), nullptr);
    EXPECT_EQ(style("Dialog"), nullptr);  // keys are case-sensitive
}

TEST_F(ThemeLoading, FileThatCannotBeParsedIsReportedAndLeavesAnEmptyTheme) {
    // The text stops at "line:", so edits that move the assertion within Theme.cpp do not break
    // the test.
    testsupport::expectErrorLog("Theme.cpp function:init line:");
    testsupport::LogCapture log;
    Theme::getInstance()->init("no-such-theme.xml");
    EXPECT_TRUE(log.contains("Assert failed: There was an error while reading theme XML file no-such-theme.xml"));
    EXPECT_TRUE(log.containsSubstring("Theme XML full path is "));
    // SetUp had loaded "both" from the good file. Null here shows that a failing init() drops the
    // old styles instead of keeping them.
    EXPECT_EQ(style("both"), nullptr);
}

TEST_F(ThemeLoading, ColourOfTheWrongKindIsReportedWhileLoading) {
    testsupport::expectErrorLog("Theme.cpp function:parseColor3B line:");
    testsupport::LogCapture log;
    Theme::getInstance()->init("wrong-kind.xml");
    EXPECT_TRUE(log.contains("Assert failed: RGBA(WITH alpha) string passed when RGB (NO alpha) color expected!"));
    // The wrong colour is reported, but the style that holds it is still stored and can be used.
    EXPECT_NE(style("rgba-where-rgb"), nullptr);
}

TEST(ThemeValueTexts, Colours) {
    struct Case3 {
        const char* text;
        engine::Color3B expected;
    };
    // Null and empty text give white. Numbers may be separated by spaces, tabs or line breaks, and
    // each keeps its low eight bits: "300 -1 0" becomes 44, 255, 0, while 256, 512 and -256 all
    // become 0.
    const Case3 rgb[] = {{nullptr, {255, 255, 255}},     {"", {255, 255, 255}},       {"rgb 255 200 0", {255, 200, 0}},
                         {"rgb 300 -1 0", {44, 255, 0}}, {"rgb  1\t2\n3", {1, 2, 3}}, {"rgb 256 512 -256", {0, 0, 0}}};
    for (const Case3& c : rgb) EXPECT_EQ(Theme::parseColor3B(c.text), c.expected) << (c.text ? c.text : "null");

    struct Case4 {
        const char* text;
        engine::Color4B expected;
    };
    // The default differs from the RGB parser: null and empty text give opaque black here. Alpha
    // wraps like the other components, so -1 becomes 255.
    const Case4 rgba[] = {{nullptr, {0, 0, 0, 255}},
                          {"", {0, 0, 0, 255}},
                          {"rgba 0 0 0 128", {0, 0, 0, 128}},
                          {"rgba 10 20 30 -1", {10, 20, 30, 255}}};
    for (const Case4& c : rgba) EXPECT_EQ(Theme::parseColor4B(c.text), c.expected) << (c.text ? c.text : "null");
}

TEST(ThemeValueTexts, WrongKindOfColourLogsTheMatchingAssertion) {
    testsupport::expectErrorLog("Theme.cpp function:parseColor3B line:");
    testsupport::expectErrorLog("Theme.cpp function:parseColor4B line:");
    testsupport::LogCapture log;
    // The return value is ignored on purpose: this test is about the log, and each parser has its
    // own message.
    Theme::parseColor3B("rgba 10 20 30 40");
    EXPECT_TRUE(log.contains("Assert failed: RGBA(WITH alpha) string passed when RGB (NO alpha) color expected!"));
    log.clear();
    Theme::parseColor4B("rgb 10 20 30");
    EXPECT_TRUE(log.contains("Assert failed: RGB(NO alpha) string passed when RGBA (WITH alpha) color expected!"));
    // Emptied once more so that the last check proves that matching kinds log nothing at all.
    log.clear();
    Theme::parseColor4B("rgba 1 2 3 4");
    Theme::parseColor3B("rgb 1 2 3");
    EXPECT_TRUE(log.lines().empty());
}

TEST(ThemeValueTexts, Sizes) {
    EXPECT_EQ(Theme::parseSize(nullptr), engine::Size(0.0f, 0.0f));
    EXPECT_EQ(Theme::parseSize(""), engine::Size(0.0f, 0.0f));
    // Both numbers keep sign and fraction, which shadow offsets such as "2 -3" rely on.
    EXPECT_EQ(Theme::parseSize("size 2 -2"), engine::Size(2.0f, -2.0f));
    EXPECT_EQ(Theme::parseSize("size 1.5 0.25"), engine::Size(1.5f, 0.25f));
}
