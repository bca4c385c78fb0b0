/*
 * Checks the text format that holds input for replay, one line per entry with a frame number, an
 * event name and its arguments. ReplayScript parses a text or loads a file and hands out the
 * events of a given frame, while ReplayRecorder writes the same format. The round trip tests
 * record a list, load the file and expect the same list back. A script that cannot be read gives
 * no result but a message, which names the line at fault and, for a file, its path.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "EngineFixture.h"
#include "ErrorLogCheck.h"
#include "ReplayRecorder.h"
#include "ReplayScript.h"

namespace {

using Kind = InputEvent::Kind;

// The touch id keeps its default, because script lines do not name a touch.
InputEvent touch(Kind kind, float x, float y) {
    InputEvent event;
    event.kind = kind;
    event.location = {x, y};
    return event;
}

InputEvent key(Kind kind, int code) {
    InputEvent event;
    event.kind = kind;
    event.keyCode = code;
    return event;
}

TEST(ReplayScript, ReadsEventsPerFrameInFileOrder) {
    std::string error;
    // The text mixes in what the parser must skip: a comment line, an empty line, a comment after
    // an event, and extra spaces before and between words.
    const auto script = ReplayScript::parse(
        "# a swipe\n"
        "\n"
        "3 down 100 200\n"
        "3 move 150.5 -20   # may leave the screen\n"
        "  4   up 160 210\n"
        "10 key 18\n"
        "12 screenshot /tmp/x.png\n",
        &error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->eventsForFrame(3),
              (std::vector<InputEvent>{touch(Kind::TouchDown, 100, 200), touch(Kind::TouchMove, 150.5f, -20)}));
    EXPECT_EQ(script->eventsForFrame(4), std::vector<InputEvent>{touch(Kind::TouchUp, 160, 210)});
    // One key line stands for a whole stroke: press and release, in that order, in the same frame.
    EXPECT_EQ(script->eventsForFrame(10),
              (std::vector<InputEvent>{key(Kind::KeyPress, 18), key(Kind::KeyRelease, 18)}));
    ASSERT_EQ(script->eventsForFrame(12).size(), 1u);
    EXPECT_EQ(script->eventsForFrame(12)[0].path, "/tmp/x.png");
    // A frame without a line is no error; it simply has no events.
    EXPECT_TRUE(script->eventsForFrame(5).empty());
    EXPECT_EQ(script->lastFrame(), 12);
}

TEST(ReplayScript, ABadLineIsReportedByNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"1 down 1 2\nx down 1 2\n", "line 2: \"x\" is not a frame number"},
        {"-1 down 1 2\n", "line 1: \"-1\""},
        {"# ok\n5\n", "line 2: an event is missing"},
        {"5 down 1\n", "line 1: down needs X and Y"},
        {"5 move 1 two\n", "line 1: \"1 two\" are not two numbers"},
        {"5 up 1 2 3\n", "line 1: up needs X and Y"},
        {"5 key back\n", "line 1: key needs one engine key code"},
        {"5 screenshot\n", "line 1: screenshot needs one file path"},
        {"\n\n\n5 tap 1 2\n", "line 4: unknown event \"tap\""},
        {"5 down nan 2\n", "line 1:"},
        {"5 down 1 2\n9 move 1 2\n3 up 1 2\n", "line 3: frame 3 comes after frame 9"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReplayScript::parse(c.text, &error)) << c.text;
        // The expected text is only a part of the message, so other wording around it may change.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(ReplayScript, LoadNamesTheFile) {
    testsupport::TempDir dir;
    const auto path = dir.write("bad.txt", "1 down 1 2\n2 hop\n").string();
    std::string error;
    EXPECT_FALSE(ReplayScript::load(path, &error));
    // rfind from position 0 can match only at the start, so the message has to begin with the
    // path.
    EXPECT_EQ(error.rfind(path + ": line 2:", 0), 0u) << error;
    EXPECT_FALSE(ReplayScript::load((dir.path() / "none.txt").string(), &error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos);
}

// What is not a replay file is refused before anything is parsed, and a bad line of a
// megabyte is named by its start.
TEST(ReplayScript, OnlyARegularFileIsReadAndALongBadLineIsCut) {
    testsupport::TempDir dir;
    std::string error;
    EXPECT_FALSE(ReplayScript::load(dir.path().string(), &error));
    EXPECT_NE(error.find("is a directory"), std::string::npos) << error;
    // Reading /dev/zero never reaches an end, so the kind of file must be checked before its
    // content is read. Systems without the device skip this part.
    if (std::filesystem::exists("/dev/zero")) {
        EXPECT_FALSE(ReplayScript::load("/dev/zero", &error));
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
    const auto path =
        dir.write("long.txt", "1 down 1 2\n2 " + std::string(std::size_t{1024} * 1024, 'z') + " 1 2\n").string();
    EXPECT_FALSE(ReplayScript::load(path, &error));
    // The word is cut in the message, and on a failed check the test prints no more than 200
    // characters of it.
    EXPECT_EQ(error.rfind(path + ": line 2: unknown event \"zzz", 0), 0u) << error.substr(0, 200);
    EXPECT_LT(error.size(), path.size() + 200) << "the line is echoed whole";
}

// A full disk is a failed recording, said at once, never an empty file passed off as a record.
TEST(ReplayRecorder, AFullDiskIsReported) {
    testsupport::expectErrorLog("Cannot write the recording /dev/full: No space left on device; recording stopped");
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to stand for a full disk";
    testsupport::LogCapture log;
    ReplayRecorder recorder("/dev/full");
    // Opening /dev/full works; it is writing to it that fails.
    ASSERT_TRUE(recorder.isOpen());
    // The error is there before any event is recorded, so the recorder has to write something out
    // as soon as it opens the file.
    EXPECT_FALSE(recorder.getError().empty());
    // Recording after the failure is allowed, but it must not turn the result of finish() into
    // success.
    recorder.record(3, touch(Kind::TouchDown, 1, 2));
    EXPECT_FALSE(recorder.finish());
    EXPECT_TRUE(log.containsSubstring("Cannot write the recording /dev/full"));
}

TEST(ReplayRecorder, ARecordingReplaysTheSameInput) {
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "rec.txt").string();
    // 1000.25 and 512.125 are exact in binary, but 1234.5678 and 0.001 are not: the recorder must
    // write enough digits for the same float to be read back. Frame 1 has two moves, whose order
    // must survive.
    const std::vector<std::pair<long, InputEvent>> played = {
        {0, touch(Kind::TouchDown, 960, 540)},
        {1, touch(Kind::TouchMove, 1000.25f, 512.125f)},
        {1, touch(Kind::TouchMove, 1234.5678f, 0.001f)},
        {2, touch(Kind::TouchUp, -5, 1080)},
        {7, key(Kind::KeyPress, 6)},
        {7, key(Kind::KeyRelease, 6)},
    };
    {
        ReplayRecorder recorder(path);
        ASSERT_TRUE(recorder.isOpen());
        for (const auto& [frame, event] : played) recorder.record(frame, event);
        EXPECT_TRUE(recorder.finish());
    }
    std::string error;
    const auto script = ReplayScript::load(path, &error);
    ASSERT_TRUE(script) << error;
    std::vector<std::pair<long, InputEvent>> replayed;
    for (long frame = 0; frame <= script->lastFrame(); ++frame) {
        for (const InputEvent& event : script->eventsForFrame(frame)) replayed.emplace_back(frame, event);
    }
    // The key line yields a press and a release, so the recorder must write one line for the
    // recorded pair; a line for each would give four key events here.
    EXPECT_EQ(replayed, played);
}

TEST(ReplayScript, WindowChangesAreReadWrittenAndRefusedWhenUnknown) {
    using Change = InputEvent::WindowChange;
    // Window changes use a field of their own in the event, beside the kind.
    auto window = [](Change change) {
        InputEvent event;
        event.kind = Kind::Window;
        event.window = change;
        return event;
    };
    const std::vector<std::pair<long, InputEvent>> played = {
        {3, window(Change::FocusLost)},
        {4, window(Change::Minimise)},
        {9, window(Change::Restore)},
        {9, window(Change::ToggleFullscreen)},
    };
    testsupport::TempDir dir;
    const std::string path = (dir.path() / "rec.txt").string();
    {
        // finish() is not called here: destroying the recorder at the end of the block must be
        // enough to leave a complete file for load().
        ReplayRecorder recorder(path);
        for (const auto& [frame, event] : played) recorder.record(frame, event);
    }
    std::string error;
    const auto script = ReplayScript::load(path, &error);
    ASSERT_TRUE(script) << error;
    std::vector<std::pair<long, InputEvent>> replayed;
    // The last frame is included, and walking the frames upwards restores the recorded order, as
    // frames never go back in a script.
    for (long frame = 0; frame <= script->lastFrame(); ++frame) {
        for (const InputEvent& event : script->eventsForFrame(frame)) replayed.emplace_back(frame, event);
    }
    EXPECT_EQ(replayed, played);

    // A missing word, an unknown one and one too many all get the same message, which lists the
    // accepted words.
    for (const char* bad : {"5 window\n", "5 window shrink\n", "5 window minimise now\n"}) {
        EXPECT_FALSE(ReplayScript::parse(bad, &error)) << bad;
        EXPECT_NE(error.find("window needs minimise, restore, focus-lost or fullscreen"), std::string::npos) << error;
    }
}

}  // namespace
