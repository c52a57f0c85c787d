#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Frame times of a run, summarised as percentiles for the run report. The times go into buckets
// 1 % wide on a log scale (from 1 microsecond to over a minute), so a run of any length keeps the
// same few kilobytes and a percentile is within 1 % of the exact one.
class FrameStats {
public:
    // A frame longer than this is a hitch a player can feel on a phone (3 to 5 times slower).
    static constexpr double kLongFrameMs = 1.0;

    void Add(double milliseconds);
    // Wall time that passed for the recorded frames, drawing and waiting included.
    void AddElapsed(double seconds) { elapsedSeconds += seconds; }

    std::size_t Frames() const { return static_cast<std::size_t>(frames); }
    // Nearest-rank percentile (0..100); 0 when nothing was recorded.
    double Percentile(double percent) const;
    double Max() const { return max; }
    // Frames that took longer than kLongFrameMs, counted exactly.
    std::size_t LongFrames() const { return static_cast<std::size_t>(longFrames); }
    // Frames per second of wall time; 0 when no time was recorded.
    double Fps() const { return elapsedSeconds > 0.0 ? static_cast<double>(frames) / elapsedSeconds : 0.0; }

    // CPU time of the calling thread, in milliseconds.
    static double ThreadCpuMilliseconds();

private:
    static constexpr std::size_t kBuckets = 1800;  // 1.01^1800 microseconds is about 1.7 minutes

    std::array<std::uint32_t, kBuckets> counts{};
    std::uint64_t frames = 0;
    std::uint64_t longFrames = 0;
    double min = 0.0;
    double max = 0.0;
    double elapsedSeconds = 0.0;
};
