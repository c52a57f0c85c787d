/*
 * Checks how the command line is turned into settings, or refused with a message. Parse gets the
 * arguments without the program name and a string for the error; its result tests false on
 * refusal. Most tests run a table of argument lists through it, comparing either the parsed fields
 * or a fragment of the message, so wording can change around the fragments but not within them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"

namespace {

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    const auto line =
        CommandLine::Parse({"--seconds", "2.5", "--data-dir", "/tmp/d", "--report", "r.json", "--input",
                            "in.txt", "--screenshot", "s.png", "--at", "3", "--autoplay"},
                           error);
    ASSERT_TRUE(line) << error;
    EXPECT_FALSE(line->headless);
    EXPECT_DOUBLE_EQ(*line->seconds, 2.5);
    EXPECT_EQ(line->dataDir, "/tmp/d");
    EXPECT_EQ(line->reportFile, "r.json");
    EXPECT_EQ(line->inputFile, "in.txt");
    EXPECT_EQ(line->screenshotFile, "s.png");
    EXPECT_DOUBLE_EQ(line->screenshotAt, 3.0);
    EXPECT_TRUE(line->autoplay);
}

// Only asks that some reason is given, not which one. The oversized --at comes with a screenshot,
// so that its time is the one thing wrong with it.
TEST(CommandLine, RefusesBadInputWithAReason) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frobnicate"},
        {"--seconds"},
        {"--seconds", "ten"},
        {"--seconds", "-1"},
        {"--seconds", "inf"},
        {"--at", "1x"},
        {"--data-dir", ""},
        {"--report"},
        // Beyond the documented limits, or a screenshot time without a screenshot.
        {"--seconds", "1e8"},
        {"--seconds", "1e30"},
        {"--seconds", "86400.5"},
        {"--screenshot", "s.png", "--at", "1e9"},
        {"--at", "5"},
        // A headless run renders nothing, so it could never take the picture.
        {"--headless", "--screenshot", "s.png", "--at", "1"},
    };
    for (const auto& args : cases) {
        // New for each case, so a message left by an earlier refusal cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(CommandLine, ReadsHeadless) {
    std::string error;
    // The flag takes no value: if it did, it would swallow --seconds and leave a stray 1.
    const auto line = CommandLine::Parse({"--headless", "--seconds", "1"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->headless);
}

TEST(CommandLine, ReadsTheWindowsSizeAndMode) {
    struct Case {
        std::vector<std::string> args;
        // Empty when no size was asked for, which --fullscreen alone does not change.
        std::optional<glm::ivec2> window;
        bool fullscreen;
    };
    // Both ends of the range, 240 and 8192, are accepted, as is a capital X. When an option is
    // repeated the last value wins, so 1024x768 followed by 640x480 gives 640x480.
    const std::vector<Case> cases = {
        {{}, std::nullopt, false},
        {{"--window", "720x1280"}, glm::ivec2(720, 1280), false},
        {{"--window", "1920X1080"}, glm::ivec2(1920, 1080), false},
        {{"--window", "240x8192"}, glm::ivec2(240, 8192), false},
        {{"--fullscreen"}, std::nullopt, true},
        {{"--fullscreen", "--window", "800x600"}, glm::ivec2(800, 600), true},
        {{"--window", "1024x768", "--window", "640x480"}, glm::ivec2(640, 480), false},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto line = CommandLine::Parse(c.args, error);
        ASSERT_TRUE(line) << error;
        EXPECT_EQ(line->window, c.window) << ::testing::PrintToString(c.args);
        EXPECT_EQ(line->fullscreen, c.fullscreen) << ::testing::PrintToString(c.args);
    }
}

TEST(CommandLine, RefusesABadWindowSizeSayingWhatItWants) {
    // Text of the wrong shape and sizes out of range get different reasons. A minus sign is a
    // matter of shape, while 0x0 is well formed but too small. The twenty-digit width does not fit
    // in 64 bits and must still be reported as out of range. The conflict with --headless is found
    // whichever option comes first.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--window"}, "needs a value"},
        {{"--window", ""}, "WIDTHxHEIGHT"},
        {{"--window", "720"}, "WIDTHxHEIGHT"},
        {{"--window", "720x"}, "WIDTHxHEIGHT"},
        {{"--window", "big"}, "WIDTHxHEIGHT"},
        {{"--window", "-720x1280"}, "WIDTHxHEIGHT"},
        {{"--window", "720x-1280"}, "WIDTHxHEIGHT"},
        {{"--window", "720.5x1280"}, "WIDTHxHEIGHT"},
        {{"--window", "720x1280x3"}, "WIDTHxHEIGHT"},
        {{"--window", " 720x1280"}, "WIDTHxHEIGHT"},
        {{"--window", "0x0"}, "240 to 8192"},
        {{"--window", "720x0"}, "240 to 8192"},
        {{"--window", "239x1280"}, "240 to 8192"},
        {{"--window", "8193x1280"}, "240 to 8192"},
        {{"--window", "99999999999999999999x1280"}, "240 to 8192"},
        {{"--headless", "--window", "720x1280"}, "--headless"},
        {{"--fullscreen", "--headless"}, "--headless"},
    };
    for (const auto& [args, reason] : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, error)) << ::testing::PrintToString(args);
        EXPECT_NE(error.find(reason), std::string::npos) << ::testing::PrintToString(args) << ": " << error;
    }
}

TEST(CommandLine, ReadsTheAntiAliasingAndTheRenderScale) {
    struct Case {
        std::vector<std::string> args;
        // Optional so that an explicit 0, which turns it off, differs from the option not being
        // given.
        std::optional<int> msaa;
        std::optional<double> renderScale;
    };
    const std::vector<Case> cases = {
        {{}, std::nullopt, std::nullopt},
        {{"--msaa", "0"}, 0, std::nullopt},
        {{"--msaa", "2"}, 2, std::nullopt},
        {{"--msaa", "8", "--msaa", "4"}, 4, std::nullopt},
        {{"--render-scale", "0.5"}, std::nullopt, 0.5},
        {{"--render-scale", "1"}, std::nullopt, 1.0},
        {{"--render-scale", "0.75", "--msaa", "8"}, 8, 0.75},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto line = CommandLine::Parse(c.args, error);
        ASSERT_TRUE(line) << ::testing::PrintToString(c.args) << ": " << error;
        EXPECT_EQ(line->msaa, c.msaa) << ::testing::PrintToString(c.args);
        // Exact comparison works because 0.5, 0.75 and 1 have exact binary forms.
        EXPECT_EQ(line->renderScale, c.renderScale) << ::testing::PrintToString(c.args);
    }
}

TEST(CommandLine, RefusesBadAntiAliasingAndRenderScalesSayingWhatItWants) {
    // The sample count is one of a set, not a range: 3 is refused although it lies between 2 and
    // 4, and 4.0 although it equals 4. The scale is a range, with 0.49 and 1.01 just outside it.
    // Every comparison with nan is false, so a check that only looks for values below or above the
    // bounds would let it through.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--msaa"}, "needs a value"},
        {{"--msaa", "3"}, "0 (off), 2, 4 or 8"},
        {{"--msaa", "16"}, "0 (off), 2, 4 or 8"},
        {{"--msaa", "4.0"}, "0 (off), 2, 4 or 8"},
        {{"--msaa", "-2"}, "0 (off), 2, 4 or 8"},
        {{"--msaa", ""}, "0 (off), 2, 4 or 8"},
        {{"--render-scale"}, "needs a value"},
        {{"--render-scale", "0.49"}, "0.5 to 1"},
        {{"--render-scale", "1.01"}, "0.5 to 1"},
        {{"--render-scale", "0"}, "0.5 to 1"},
        {{"--render-scale", "half"}, "0.5 to 1"},
        {{"--render-scale", "nan"}, "0.5 to 1"},
        {{"--headless", "--msaa", "2"}, "--headless"},
        {{"--render-scale", "0.5", "--headless"}, "--headless"},
    };
    for (const auto& [args, reason] : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, error)) << ::testing::PrintToString(args);
        EXPECT_NE(error.find(reason), std::string::npos) << ::testing::PrintToString(args) << ": " << error;
    }
}

// The limits themselves are allowed: 86400 s, which is a day, passes here while 86400.5 is refused
// above. Here --at comes before --screenshot, so the rule that it needs one cannot be applied
// until all the arguments are read.
TEST(CommandLine, TakesValuesUpToTheLimits) {
    std::string error;
    const auto line =
        CommandLine::Parse({"--seconds", "86400", "--at", "3600", "--screenshot", "s.png"}, error);
    ASSERT_TRUE(line) << error;
    // The arguments are literal text, so changing either constant fails here until the text is
    // changed with it.
    EXPECT_DOUBLE_EQ(*line->seconds, CommandLine::kMaxSeconds);
    EXPECT_DOUBLE_EQ(line->screenshotAt, CommandLine::kMaxScreenshotAt);
}

}  // namespace
