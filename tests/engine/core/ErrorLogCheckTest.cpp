/*
 * Tests the helper that lets a test declare the error lines it expects. One part checks the
 * pattern matching by itself on a table of lines, the other logs real lines around their
 * declarations.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ErrorLogCheck.h"
#include "engine/core/Log.h"

namespace {

TEST(ErrorLogCheck, PatternsMatchPartsOfTheLineWithStarsForAnyRun) {
    struct Case {
        const char* pattern;
        const char* line;
        bool matches;
    };
    // A pattern may match anywhere in the line and a star stands for any run, even an empty one.
    // The pieces between stars must appear in their order, so "a*" still needs an a, while an
    // empty pattern fits every line.
    const Case cases[] = {
        {"cannot find", "TextureCache: cannot find the picture \"a.png\"", true},
        {"TextureCache: cannot find the picture \"a.png\"", "TextureCache: cannot find the picture \"a.png\"", true},
        {"cannot find the picture \"b.png\"", "TextureCache: cannot find the picture \"a.png\"", false},
        {"could not save * (cannot create *.tmp",
         "could not save /tmp/x/settings.xml (cannot create /tmp/x/settings.xml.tmp: x)", true},
        {"cannot create * could not save", "could not save /tmp/x (cannot create /tmp/x.tmp)", false},  // order counts
        {"*", "anything", true},
        {"", "anything", true},
        {"a*", "", false},
        {"Level.cpp function:createFromXmlElement line:",
         "/src/Classes/Level/Level.cpp function:createFromXmlElement line:92", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(testsupport::errorLogPatternMatches(c.pattern, c.line), c.matches) << c.pattern << " / " << c.line;
    }
}

// There is no EXPECT here: what counts is that the declared errors pair up with the logged ones,
// whichever came first.
TEST(ErrorLogCheck, ALineLoggedBeforeItsDeclarationOrFromAnotherThreadCounts) {
    engine::logMessage(engine::LogLevel::Error, "ErrorLogCheck: the first line, logged before its declaration");
    testsupport::expectErrorLog("the first line, logged before");
    testsupport::expectErrorLog("ErrorLogCheck: * from a worker thread");
    std::thread worker(
        [] { engine::logMessage(engine::LogLevel::Error, "ErrorLogCheck: a line from a worker thread"); });
    // Waits for the thread, so that its line is logged before the test ends.
    worker.join();
    // Lines below error level are never judged.
    engine::logMessage(engine::LogLevel::Warning, "ErrorLogCheck: a warning needs no declaration");
}

}  // namespace
