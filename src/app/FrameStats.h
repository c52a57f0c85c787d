#pragma once

#include <cstddef>
#include <vector>

// CPU time of each logic frame, summarised as percentiles for the run report.
class FrameStats {
public:
    void Reserve(std::size_t frames) { samples.reserve(frames); }
    void Add(double milliseconds) { samples.push_back(milliseconds); }
    std::size_t Frames() const { return samples.size(); }
    // Nearest-rank percentile (0..100); 0 when nothing was recorded.
    double Percentile(double percent) const;
    double Max() const;

    // CPU time of the calling thread, in milliseconds.
    static double ThreadCpuMilliseconds();

private:
    std::vector<double> samples;
};
