/*
 * Feeds engine::Log a flood of near-equal warnings and one oversized error, then compares the
 * lines gathered by LogCapture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace {

// A fault that logs for every list entry or every frame writes a handful of lines with counts.
TEST(Log, RepeatsAreCountedNotWrittenEachTime) {
    LogCapture log;
    for (int i = 0; i < 100000; ++i)
        engine::Log::Warning("entry " + std::to_string(i) + " is skipped");
    engine::Log::Warning("another message");
    // Messages that differ only in their number count as one. The first three are written as they
    // are, then the 10th, the 100th and so on up to the 100000th; i starts at 0, so the 10th is
    // entry 9.
    const std::vector<std::string> expected = {
        "entry 0 is skipped",
        "entry 1 is skipped",
        "entry 2 is skipped",
        "entry 9 is skipped (10 times so far)",
        "entry 99 is skipped (100 times so far)",
        "entry 999 is skipped (1000 times so far)",
        "entry 9999 is skipped (10000 times so far)",
        "entry 99999 is skipped (100000 times so far)",
        "another message",
    };
    EXPECT_EQ(log.lines, expected);
}

TEST(Log, LongMessagesAreCut) {
    LogCapture log;
    engine::Log::Error(std::string(100 << 20, 'x'));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], std::string(engine::Log::kMaxMessageBytes, 'x') + "... (" +
                                std::to_string((100 << 20) - engine::Log::kMaxMessageBytes) + " more bytes)");
}

}  // namespace
