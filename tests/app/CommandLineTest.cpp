#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    const auto line = CommandLine::Parse({"--headless", "--seconds", "2.5", "--data-dir", "/tmp/d", "--report",
                                          "r.json", "--input", "in.txt", "--screenshot", "s.png", "--at", "3",
                                          "--autoplay"},
                                         error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->headless);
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
        {"--frobnicate"}, {"--seconds"}, {"--seconds", "ten"}, {"--seconds", "-1"},
        {"--seconds", "inf"}, {"--at", "1x"}, {"--data-dir", ""}, {"--report"},
    };
    for (const auto& args : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

}  // namespace
