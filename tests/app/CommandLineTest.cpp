#include <gtest/gtest.h>

#include <string>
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
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(CommandLine, ReadsHeadless) {
    std::string error;
    const auto line = CommandLine::Parse({"--headless", "--seconds", "1"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->headless);
}

TEST(CommandLine, TakesValuesUpToTheLimits) {
    std::string error;
    const auto line =
        CommandLine::Parse({"--seconds", "86400", "--at", "3600", "--screenshot", "s.png"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_DOUBLE_EQ(*line->seconds, CommandLine::kMaxSeconds);
    EXPECT_DOUBLE_EQ(line->screenshotAt, CommandLine::kMaxScreenshotAt);
}

}  // namespace
