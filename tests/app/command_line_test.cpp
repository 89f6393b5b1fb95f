/*
 * Runs the command line parser on argument lists, without a program name, and looks at the options
 * it returns or the error it throws. One test mixes flags and valued options in a single list, one
 * goes through a table of malformed lists, and one fixes the ends of the frame time's range.
 * Errors are held to a rule: the message names the option at fault.
 */
#include <array>
#include <gtest/gtest.h>

#include "command_line.h"

namespace {
using QuietFox::CommandLine;
using QuietFox::CommandLineError;

TEST(CommandLine, ParsesEveryOption) {
    // An option that took one argument too many or too few would also upset those after it in this
    // list.
    const CommandLine cl = CommandLine::Parse({"--headless", "--data-dir", "/tmp/x", "--level", "3",
                                               "--replay", "r.json", "--fixed-dt", "0.02", "--frames", "10",
                                               "--screenshot", "1.5:home.png", "--check-content",
                                               "--window-size", "1920x1080", "--safe-area", "0,48,0,96.5",
                                               "--report-results"});
    EXPECT_TRUE(cl.headless);
    EXPECT_TRUE(cl.reportResults);
    EXPECT_FALSE(CommandLine::Parse({}).reportResults);
    EXPECT_TRUE(cl.checkContent);
    EXPECT_EQ(*cl.dataDir, "/tmp/x");
    EXPECT_EQ(*cl.level, 3);
    EXPECT_EQ(*cl.replay, "r.json");
    EXPECT_FLOAT_EQ(*cl.fixedDt, 0.02f);
    EXPECT_EQ(*cl.frames, 10);
    // The size must hold before the entry is indexed. The argument splits at its colon:
    // "1.5:home.png" gives time 1.5 and file "home.png".
    ASSERT_EQ(cl.screenshots.size(), 1u);
    EXPECT_FLOAT_EQ(cl.screenshots[0].time, 1.5f);
    EXPECT_EQ(cl.screenshots[0].file, "home.png");
    ASSERT_TRUE(cl.windowSize);
    EXPECT_EQ(cl.windowSize->first, 1920);
    EXPECT_EQ(cl.windowSize->second, 1080);
    EXPECT_FALSE(CommandLine::Parse({}).windowSize);
    ASSERT_TRUE(cl.safeArea);
    // Exact comparison works here because 48 and 96.5 have exact float values.
    EXPECT_EQ(*cl.safeArea, (std::array<float, 4>{0.0f, 48.0f, 0.0f, 96.5f}));
}

TEST(CommandLine, RejectsBadInputWithTheOptionInTheMessage) {
    // Each row starts with its option, because the loop searches the error message for the row's
    // first string.
    const std::vector<std::vector<std::string>> bad = {
        {"--level"},
        {"--level", "x"},
        {"--level", "0"},
        {"--fixed-dt", "0"},
        {"--fixed-dt", "-1"},
        {"--fixed-dt", "1e-30"},  // a replay would never reach its end
        {"--fixed-dt", "0.0009"},
        {"--fixed-dt", "0.26"},
        {"--fixed-dt", "inf"},
        {"--fixed-dt", "nan"},
        {"--screenshot", "home.png"},
        {"--screenshot", ":a.png"},
        {"--frames", "-2"},
        {"--frames", "0"},
        {"--data-dir", ""},
        {"--wat"},
        {"--connectivity-url", "http://example.com"},
        {"--window-size"},
        {"--window-size", "1080"},
        {"--window-size", "x1920"},
        {"--window-size", "1080x"},
        {"--window-size", "1080x-5"},
        {"--window-size", "0x1920"},
        {"--window-size", "1080x1920px"},
        {"--window-size", "100000x1920"},
        {"--safe-area", "10,20,30"},
        {"--safe-area", "10,20,30,x"},
        {"--safe-area", "10,-1,0,0"},
        {"--safe-area", "nan,0,0,0"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0]);
        try {
            // FAIL returns from the test, so the first list that parses ends the run and the rows
            // after it are not tried.
            CommandLine::Parse(args);
            FAIL() << "accepted";
        } catch (const CommandLineError& e) {
            EXPECT_NE(std::string(e.what()).find(args[0]), std::string::npos) << e.what();
        }
    }
}

TEST(CommandLine, FixedFrameTimeTakesItsStatedRangeEdgesIncluded) {
    EXPECT_FLOAT_EQ(*CommandLine::Parse({"--fixed-dt", "0.001"}).fixedDt, 0.001f);
    EXPECT_FLOAT_EQ(*CommandLine::Parse({"--fixed-dt", "0.25"}).fixedDt, 0.25f);
    // The help text has to state the same limits that the parser enforces.
    EXPECT_NE(
        CommandLine::Usage().find("--fixed-dt S         advance every frame by S seconds, 0.001 to 0.25"),
        std::string::npos)
        << CommandLine::Usage();
    try {
        CommandLine::Parse({"--fixed-dt", "1e-30"});
        FAIL() << "accepted";
    } catch (const CommandLineError& e) {
        // The value is quoted as it was typed, not as a parsed number.
        EXPECT_STREQ(e.what(), "--fixed-dt: the frame time must be 0.001 to 0.25 seconds, not '1e-30'");
    }
}


}  // namespace
