#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

constexpr double kSmallestMs = 0.001;
const double kLogStep = std::log(1.01);

}  // namespace

void FrameStats::Add(double milliseconds) {
    const double ms = std::max(milliseconds, 0.0);
    const double index = ms > kSmallestMs ? std::floor(std::log(ms / kSmallestMs) / kLogStep) : 0.0;
    const auto bucket = static_cast<std::size_t>(std::min(index, static_cast<double>(kBuckets - 1)));
    // A bucket saturates rather than wraps (four billion frames is over two years at 60 per second).
    if (counts[bucket] < UINT32_MAX) ++counts[bucket];
    min = frames == 0 ? ms : std::min(min, ms);
    max = frames == 0 ? ms : std::max(max, ms);
    if (ms > kLongFrameMs) ++longFrames;
    ++frames;
}

double FrameStats::Percentile(double percent) const {
    if (frames == 0) return 0.0;
    const double rank = std::clamp(std::ceil(percent / 100.0 * static_cast<double>(frames)), 1.0,
                                   static_cast<double>(frames));
    // The end ranks are the fastest and the slowest frame, kept exactly.
    if (rank <= 1.0) return min;
    if (rank >= static_cast<double>(frames)) return max;
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < kBuckets; ++i) {
        seen += counts[i];
        if (static_cast<double>(seen) >= rank) {
            // The bucket's middle on the log scale, never outside what was recorded.
            const double middle = kSmallestMs * std::exp((static_cast<double>(i) + 0.5) * kLogStep);
            return std::clamp(middle, min, max);
        }
    }
    return max;
}

double FrameStats::ThreadCpuMilliseconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1.0e6;
}
