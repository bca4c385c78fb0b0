/*
 * Checks how a message key becomes text: which language is chosen, what happens when that language
 * has no text, and how the XML is read. The fixture loads a message table from its own folder, and
 * the tests then change the stored or device language between lookups without loading again. The
 * last test covers I15dMessage by itself, the holder of one message in twelve languages, and needs
 * no table.
 */
#include <gtest/gtest.h>

#include <string>

#include "ErrorLogCheck.h"
#include "LibVantrel/I15dMessage.h"
#include "LibVantrel/I18n.h"
#include "ToolkitFixture.h"

using Vantrel::I18n;
using Vantrel::Language;

namespace {

class I18nTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // The folder must be chosen before init(), which finds messages.xml by its bare name.
        useFixtureFolder("messages");
        I18n::getInstance()->init("messages.xml");
    }

    static std::string t(const char* key) {
        const char* text = I18n::getInstance()->t(key);
        // A missing text comes back as null, and building a std::string from null is undefined.
        // The marker makes that case comparable and printable.
        return text != nullptr ? text : "<null>";
    }
};

}  // namespace

TEST_F(I18nTest, StoredChoiceWinsAndSpanishIsStoredAsSp) {
    struct Case {
        const char* stored;
        int device;
        const char* expected;
    };
    // A recognised stored code beats the device: "en" wins over device 4, which is German in the
    // row with nothing stored. Spanish is stored as "sp", so "es" is not recognised and device 3
    // gives Italian. Codes are case-sensitive, so "EN" with device 2 gives French.
    const Case cases[] = {
        {"en", 4, "en-greeting"},
        {"zh", 0, "zh-greeting"},
        {"fr", 0, "fr-greeting"},
        {"it", 0, "it-greeting"},
        {"de", 0, "de-greeting"},
        {"sp", 0, "es-greeting"},
        {"ru", 0, "ru-greeting"},
        {"ko", 0, "ko-greeting"},
        {"ja", 0, "ja-greeting"},
        {"hu", 0, "hu-greeting"},
        {"pt", 0, "pt-greeting"},
        {"ar", 0, "ar-greeting"},
        // Not stored codes: the device decides.
        {"es", 0, "en-greeting"},
        {"es", 3, "it-greeting"},
        {"", 4, "de-greeting"},
        {"EN", 2, "fr-greeting"},
        {"nl", 0, "en-greeting"},
        // Devices the game does not offer read English.
        {"", 6, "en-greeting"},
        {"", 13, "en-greeting"},
        {"", 14, "en-greeting"},
        {"", 99, "en-greeting"},
        {"", -1, "en-greeting"},
        {"", 12, "ar-greeting"},
    };
    for (const Case& c : cases) {
        setStoredLanguage(c.stored);
        setDeviceLanguage(c.device);
        EXPECT_EQ(t("greeting"), c.expected) << "stored '" << c.stored << "' device " << c.device;
    }
}

TEST_F(I18nTest, ChoiceMadeLaterIsReadAtTheNextLookupWithoutReload) {
    setDeviceLanguage(Vantrel::German);
    EXPECT_EQ(t("greeting"), "de-greeting");
    setStoredLanguage("fr");
    EXPECT_EQ(t("greeting"), "fr-greeting");
    EXPECT_EQ(I18n::getUserLanguage(), Vantrel::French);
}

TEST_F(I18nTest, MissingLanguageFallsBackToEnglishOnly) {
    setStoredLanguage("ar");
    EXPECT_EQ(t("only-english"), "Only English");
    setStoredLanguage("de");
    // The fallback goes to English and no further, so a message without English text answers null
    // here.
    EXPECT_EQ(t("no-english"), "<null>");
    EXPECT_EQ(t("italian-not-german"), "en-it");
    setStoredLanguage("it");
    EXPECT_EQ(t("german-not-italian"), "en-de");
    EXPECT_EQ(t("italian-not-german"), "it-it");
}

TEST_F(I18nTest, EmptyElementsAndElementContentCountAsAbsentAndOnlyTheFirstChildCounts) {
    // Each of these languages has an element in a form that yields no text, and the lookup then
    // takes the English one as if the element were missing.
    for (const char* code : {"fr", "de", "it"}) {
        setStoredLanguage(code);
        EXPECT_EQ(t("absent-forms"), "english") << code;
    }
    setStoredLanguage("pt");
    EXPECT_EQ(t("absent-forms"), "first pt");
}

TEST_F(I18nTest, KeysAreExactAndTheLaterMessageWins) {
    EXPECT_EQ(t("retry"), "second retry");
    // The placeholder comes back as written; a lookup fills nothing in.
    EXPECT_EQ(t("Stage"), "Stage ${stage}");
    EXPECT_EQ(t("stage"), "lower-case stage");
    EXPECT_EQ(t("STAGE"), "<null>");
    EXPECT_EQ(t("not-a-message"), "<null>");
    EXPECT_EQ(t(""), "<null>");
}

TEST_F(I18nTest, TextComesBackAsWrittenWithEntitiesDecoded) {
    // Entities are decoded, and in the next check line breaks and the three leading spaces
    // survive, so nothing is trimmed or joined.
    EXPECT_EQ(t("entities"), "Fish & Chips <3");
    EXPECT_EQ(t("multiline"), "line one\n   line two\nline three");
}

TEST_F(I18nTest, TextStaysValidAcrossLookups) {
    // The raw pointer is kept across a language change and another lookup, so a lookup must not
    // reuse one shared buffer for its answer.
    const char* first = I18n::getInstance()->t("greeting");
    setStoredLanguage("fr");
    I18n::getInstance()->t("greeting");
    EXPECT_STREQ(first, "en-greeting");
}

TEST_F(I18nTest, FileThatCannotBeParsedIsReportedAndLookupsAnswerNull) {
    testsupport::expectErrorLog("I18n.cpp function:init line:");
    for (const char* file : {"broken.xml", "missing.xml"}) {
        testsupport::LogCapture log;
        I18n::getInstance()->init(file);
        EXPECT_TRUE(
            log.contains(std::string("Assert failed: There was an error while reading messages XML file ") + file));
        EXPECT_TRUE(log.containsSubstring("Messages XML full path is "));
        // SetUp had loaded a good table with this key. Null here means a failed init() also drops
        // the messages loaded before it.
        EXPECT_EQ(t("greeting"), "<null>") << file;
    }
}

TEST(I18nLanguages, NonLatinScripts) {
    // The range runs past the languages on offer at both ends, so numbers such as -1 and 15 must
    // answer false too.
    for (int value = -1; value <= 15; ++value) {
        const bool expected = value == 1 || value == 7 || value == 8 || value == 9 || value == 12;
        EXPECT_EQ(I18n::isNonLatinAlphabet(static_cast<Language>(value)), expected) << value;
    }
}

using I15dMessageTest = testsupport::EngineTest;

TEST_F(I15dMessageTest, GettersPickTheirFieldOrEnglish) {
    Vantrel::I15dMessage* full =
        Vantrel::I15dMessage::create("en", "zh", "fr", "it", "de", "es", "ru", "ko", "ja", "hu", "pt", "ar");
    EXPECT_STREQ(full->getChinese(), "zh");
    EXPECT_STREQ(full->getSpanish(), "es");
    EXPECT_STREQ(full->getRussian(), "ru");
    EXPECT_STREQ(full->getArabic(), "ar");
    // get() answers English for a language without a field and for numbers outside the enum, while
    // the named getters return their own field, null included.
    EXPECT_STREQ(full->get(Vantrel::Dutch), "en");
    EXPECT_STREQ(full->get(static_cast<Language>(13)), "en");
    EXPECT_STREQ(full->get(static_cast<Language>(-5)), "en");

    char buffer[] = "copied";
    Vantrel::I15dMessage* sparse = Vantrel::I15dMessage::create(nullptr, nullptr, buffer, nullptr, nullptr, nullptr,
                                                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    buffer[0] = 'X';  // the message holds its own copy
    EXPECT_STREQ(sparse->getFrench(), "copied");
    EXPECT_EQ(sparse->getEnglish(), nullptr);
    EXPECT_EQ(sparse->getGerman(), nullptr);
}
