#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "app/FrameStats.h"
#include "engine/random/Random.h"

namespace {

// A run of any length keeps the same memory: nothing is kept per frame.
static_assert(std::is_trivially_copyable_v<FrameStats>);

TEST(FrameStats, PercentilesOfAMillionFramesAreWithinOnePercentOfTheExactOnes) {
    FrameStats stats;
    std::vector<double> all;
    engine::Random random(11);
    for (int i = 0; i < 1000000; ++i) {
        // Mostly about 2 ms, with a tail of slow frames up to 40 ms.
        const double ms = i % 50 == 0 ? random.Range(5.0f, 40.0f) : random.Range(1.5f, 2.5f);
        stats.Add(ms);
        all.push_back(ms);
    }
    std::sort(all.begin(), all.end());
    for (const double percent : {50.0, 95.0, 99.0}) {
        const double exact = all[static_cast<std::size_t>(std::ceil(percent / 100.0 * all.size())) - 1];
        EXPECT_NEAR(stats.Percentile(percent), exact, exact * 0.01) << percent;
    }
    EXPECT_EQ(stats.Max(), all.back());
    EXPECT_EQ(stats.Frames(), all.size());
}

TEST(FrameStats, EdgesStayInsideWhatWasRecordedAndTheFrameRateCountsWallTime) {
    FrameStats stats;
    EXPECT_EQ(stats.Percentile(50), 0.0);
    EXPECT_EQ(stats.Fps(), 0.0);
    stats.Add(3.0);
    EXPECT_DOUBLE_EQ(stats.Percentile(50), 3.0);
    EXPECT_DOUBLE_EQ(stats.Percentile(100), 3.0);
    stats.Add(0.0);
    stats.Add(1.0e7);  // beyond the last bucket: still the max
    EXPECT_EQ(stats.Percentile(0), 0.0);
    EXPECT_EQ(stats.Percentile(100), 1.0e7);
    stats.AddElapsed(0.5);
    EXPECT_DOUBLE_EQ(stats.Fps(), 6.0);
}

TEST(FrameStats, FramesOverOneMillisecondAreCountedExactly) {
    FrameStats stats;
    for (const double ms : {0.2, 1.0, 1.0001, 0.9, 17.0, 1.5})
        stats.Add(ms);
    EXPECT_EQ(stats.LongFrames(), 3u) << "1.0 itself is not over";
    EXPECT_EQ(stats.Max(), 17.0);
}

}  // namespace
