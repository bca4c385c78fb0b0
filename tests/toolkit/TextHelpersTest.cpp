/*
 * Pins down the edge cases of the small text helpers: space stripping, case changes, hexadecimal
 * parsing and replacing a segment. They are plain functions without shared state, so the tests
 * need no fixture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "LibVantrel/TextHelpers.h"

using Vantrel::replaceStringSegmentWithString;

TEST(TextHelpers, StripSpacesRemovesOnlySpaces) {
    char destination[16];
    // Filling the buffer with 'x' leaves no zero byte in it, so the string comparison passes only
    // if the function writes its own terminator.
    std::memset(destination, 'x', sizeof destination);
    EXPECT_EQ(Vantrel::wb_strip_spaces(destination, " a b\tc "), destination);
    EXPECT_STREQ(destination, "ab\tc");

    char untouched[5] = "keep";
    // A null source returns null and leaves the destination as it was.
    EXPECT_EQ(Vantrel::wb_strip_spaces(untouched, nullptr), nullptr);
    EXPECT_EQ(std::string(untouched, 4), "keep");
}

TEST(TextHelpers, CaseChangesInPlaceAsciiOnlyAndIgnoresNull) {
    // The escapes are the UTF-8 bytes of É and é, which must come through both conversions
    // unchanged. The text is an array because the functions write into it.
    char text[] = "Grubbit \xC3\x89T\xC3\xA9 42z";
    Vantrel::wb_to_upper_case(text);
    EXPECT_STREQ(text, "GRUBBIT \xC3\x89T\xC3\xA9 42Z");
    Vantrel::wb_to_lower_case(text);
    EXPECT_STREQ(text, "grubbit \xC3\x89t\xC3\xA9 42z");
    Vantrel::wb_to_lower_case(nullptr);
    Vantrel::wb_to_upper_case(nullptr);
}

TEST(TextHelpers, HexToLong) {
    struct Case {
        const char* text;
        long expected;
    };
    // Parsing stops at the first character that is no hex digit: "7fg" gives 0x7f = 127, and "zz"
    // gives 0. Leading blanks, a minus sign and "0x" are accepted.
    const Case cases[] = {{"ff", 255}, {"0x1A", 26}, {"zz", 0}, {"  -10", -16}, {"7fg", 127}, {"", 0}};
    for (const Case& c : cases) EXPECT_EQ(Vantrel::wb_hex_to_long(c.text), c.expected) << c.text;
}

TEST(TextHelpers, ReplaceChangesTheTextAndReturnsACopy) {
    std::string text = "Stage ${stage}";
    // `text` is changed through the reference as well, so both the argument and the result are
    // checked.
    const std::string result = replaceStringSegmentWithString(text, "${stage}", "4");
    EXPECT_EQ(result, "Stage 4");
    EXPECT_EQ(text, "Stage 4");
}

TEST(TextHelpers, ReplaceTouchesOnlyTheFirstOccurrence) {
    std::string text = "${stage} of ${stage}";
    EXPECT_EQ(replaceStringSegmentWithString(text, "${stage}", "12"), "12 of ${stage}");
}

TEST(TextHelpers, ReplaceWithoutOccurrenceKeepsTheText) {
    std::string text = "Stage";
    EXPECT_EQ(replaceStringSegmentWithString(text, "${stage}", "4"), "Stage");
    EXPECT_EQ(text, "Stage");
}
