#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/TextRun.h"

namespace {

using engine::TextRun;

struct RunCase {
    const char* name;
    std::string line;
    std::vector<TextRun> visual;  // left to right on screen
};

TEST(TextRuns, SplitsLinesIntoRunsInVisualOrder) {
    const RunCase cases[] = {
        {"empty", "", {}},
        {"latin", "Hello", {{"Hello", false, "Latn"}}},
        // Arabic paragraph: the number is its own left-to-right run, at the left of the word
        // that precedes it in reading order, and its digits keep their order.
        {"arabic then digits", "مرحبا 123", {{"123", false, "Latn"}, {"مرحبا ", true, "Arab"}}},
        {"digits inside arabic",
         "العب 3 مراحل",
         {{" مراحل", true, "Arab"}, {"3", false, "Latn"}, {"العب ", true, "Arab"}}},
        {"latin word inside arabic",
         "اضغط Play الآن",
         {{" الآن", true, "Arab"}, {"Play", false, "Latn"}, {"اضغط ", true, "Arab"}}},
        {"two numbers inside arabic",
         "المرحلة 12 من 40",
         {{"40", false, "Latn"}, {" من ", true, "Arab"}, {"12", false, "Latn"}, {"المرحلة ", true, "Arab"}}},
        // A left-to-right paragraph keeps its order; the Arabic word is one right-to-left run.
        {"arabic inside latin", "Level 5 مرحلة", {{"Level 5 ", false, "Latn"}, {"مرحلة", true, "Arab"}}},
        // Kana and kanji share a run; the digit and spaces join it.
        {"japanese", "ステージ 3 を選ぶ", {{"ステージ 3 を選ぶ", false, "Kana"}}},
        {"cyrillic", "Уровень 2", {{"Уровень 2", false, "Cyrl"}}},
        {"script change in one direction", "Abc Где", {{"Abc ", false, "Latn"}, {"Где", false, "Cyrl"}}},
        {"neutral only", "12 - 3", {{"12 - 3", false, "Latn"}}},
    };
    for (const RunCase& c : cases) {
        EXPECT_EQ(engine::splitIntoVisualRuns(c.line), c.visual) << c.name;
    }
}

// Text from a file may be damaged; every bad byte becomes U+FFFD and the rest is kept.
TEST(TextRuns, MalformedUtf8BecomesReplacementCharacters) {
    const std::vector<TextRun> runs =
        engine::splitIntoVisualRuns(std::string("a\xff"
                                                "b\xe3\x81",
                                                5));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text,
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
