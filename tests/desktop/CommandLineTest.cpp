/*
 * Checks how command-line arguments become DesktopOptions and what message a rejected one leaves.
 * The tests call a small parse() helper, which gives an empty optional on failure and can pass on
 * the error text. Accepted and rejected arguments are written out by hand in the earlier tests,
 * while the last one takes its flags from the usage text and feeds them back to the parser, so
 * that the two cannot drift apart.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <sstream>

#include "CommandLine.h"

namespace {

// The null default is for tests that look only at the options. With parse({}) the list of
// arguments is empty.
std::optional<DesktopOptions> parse(const std::vector<std::string>& args, std::string* error = nullptr) {
    return CommandLine::parse(args, error);
}

TEST(CommandLine, DefaultsAreAWindowOf1280By720) {
    const auto options = parse({});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->width, 1280);
    EXPECT_EQ(options->height, 720);
    EXPECT_FALSE(options->headless);
    EXPECT_FALSE(options->fullscreen);
    EXPECT_FALSE(options->frames);
    EXPECT_FALSE(options->seed);
    EXPECT_EQ(options->renderer, RendererChoice::Automatic);
}

TEST(CommandLine, ReadsEveryFlag) {
    // Values appear in both accepted forms, as the next argument and after an equals sign. The
    // paths and numbers all differ, so a value stored in the wrong field shows up.
    const auto options = parse({"--headless",
                                "--size",
                                "640x480",
                                "--fullscreen",
                                "--renderer=software",
                                "--frames",
                                "120",
                                "--screenshot",
                                "out.png",
                                "--data-dir",
                                "/tmp/d",
                                "--resources=/r",
                                "--seed",
                                "4294967295",
                                "--start-level",
                                "3",
                                "--replay",
                                "in.txt",
                                "--record",
                                "out.txt"});
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->headless);
    EXPECT_TRUE(options->fullscreen);
    EXPECT_EQ(options->width, 640);
    EXPECT_EQ(options->height, 480);
    EXPECT_EQ(options->renderer, RendererChoice::Software);
    EXPECT_EQ(options->frames, 120);
    EXPECT_EQ(options->screenshotPath, "out.png");
    EXPECT_EQ(options->dataDirectory, "/tmp/d");
    EXPECT_EQ(options->resourceDirectory, "/r");
    // This is 2^32 - 1, the top of the unsigned 32-bit range, which must arrive without being cut
    // or turned negative.
    EXPECT_EQ(options->seed, 4294967295u);
    EXPECT_EQ(options->startLevel, 3);
    EXPECT_EQ(options->replayPath, "in.txt");
    EXPECT_EQ(options->recordPath, "out.txt");
    EXPECT_EQ(parse({"--renderer", "gl"})->renderer, RendererChoice::Accelerated);
    EXPECT_TRUE(parse({"--help"})->showHelp);
    EXPECT_TRUE(parse({"--version"})->showVersion);
}

TEST(CommandLine, BadValuesAreNamedInTheError) {
    struct Case {
        std::vector<std::string> args;
        const char* errorPart;
    };
    // Each row needs only a part of the message, so the wording around it may change. Some values
    // are well formed but out of range: 10x10 is below the minimum of 64, and 99999999999 is more
    // than 32 bits hold. An empty value after the equals sign must give the same message as a
    // missing one.
    const Case cases[] = {
        {{"--size", "1280"}, "--size: \"1280\""},
        {{"--size", "10x10"}, "from 64 to 16384"},
        {{"--size", "axb"}, "--size"},
        {{"--size"}, "--size needs"},
        {{"--frames", "0"}, "--frames: \"0\""},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "99999999999"}, "--seed"},
        {{"--start-level", "0"}, "--start-level"},
        {{"--renderer", "vulkan"}, "neither gl nor software"},
        {{"--screenshot"}, "--screenshot needs a path"},
        {{"--screenshot="}, "--screenshot needs a path"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"stray"}, "unknown option \"stray\""},
        {{"--replay", "a.txt", "--record", "a.txt"}, "same file"},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so a message left by an earlier row cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(parse(c.args, &error)) << c.args.front();
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.args.front() << " gave: " << error;
    }
}

// A value of a megabyte is named by its start, not echoed whole into the terminal.
TEST(CommandLine, ALongBadValueIsCutInTheError) {
    const std::string value = "9" + std::string(std::size_t{1024} * 1024, 'x');
    for (const char* flag : {"--frames", "--size", "--bogus"}) {
        std::string error;
        // An unknown option is quoted by its own name, so here the long text has to be part of the
        // flag itself.
        const std::vector<std::string> args = std::string(flag) == "--bogus"
                                                  ? std::vector<std::string>{"--bogus" + value}
                                                  : std::vector<std::string>{flag, value};
        EXPECT_FALSE(parse(args, &error));
        EXPECT_LT(error.size(), 200u) << flag;
        // The length given after the cut starts with 104 either way: the value has 1 + 1048576 =
        // 1048577 characters, and with --bogus in front it has 1048584.
        EXPECT_NE(error.find("...\" (104"), std::string::npos) << error;
    }
}

TEST(CommandLine, UsageListsTheFlags) {
    const std::string usage = CommandLine::usage("grubbit");
    for (const char* flag : {"--size", "--fullscreen", "--headless", "--renderer", "--frames", "--screenshot",
                             "--data-dir", "--resources", "--seed", "--start-level", "--replay", "--record"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}

// --help and the parser read one table: every flag that --help prints is taken with a value of
// the kind it names.
TEST(CommandLine, EveryFlagThatUsageListsIsParsed) {
    // Keyed by the placeholder that the usage text prints after a flag. A new kind of placeholder
    // needs an entry here, or the ASSERT below stops the test. The one sample for N has to suit
    // every flag that takes a number.
    const std::map<std::string, std::string> sampleValues = {
        {"WxH", "640x480"}, {"gl|software", "software"}, {"N", "3"}, {"FILE", "f.txt"}, {"DIR", "/tmp/d"}};
    std::istringstream lines(CommandLine::usage("grubbit"));
    int flags = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  --", 0) != 0) continue;
        // The heading ends at the next double space, where the description begins: "  --size WxH
        // text" gives "--size WxH". Without a second double space, the rest of the line is taken.
        const std::string heading = line.substr(2, line.find("  ", 2) - 2);
        std::istringstream names(heading);
        // A heading may hold several spellings separated by commas, and each is parsed by itself.
        // The space after a comma is dropped first, because the next space found is taken as the
        // border between flag and placeholder.
        for (std::string name; std::getline(names, name, ',');) {
            if (name.front() == ' ') name.erase(0, 1);
            std::vector<std::string> args = {name.substr(0, name.find(' '))};
            if (const auto space = name.find(' '); space != std::string::npos) {
                ASSERT_EQ(sampleValues.count(name.substr(space + 1)), 1u) << line;
                args.push_back(sampleValues.at(name.substr(space + 1)));
            }
            std::string error;
            EXPECT_TRUE(parse(args, &error)) << args.front() << ": " << error;
            ++flags;
        }
    }
    // Without this floor, a change in the layout of the usage text could leave the loop with no
    // flags to try, and the test would still pass.
    EXPECT_GE(flags, 15);
}

}  // namespace
