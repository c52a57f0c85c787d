/*
 * Holds a sound's name, rate and samples, and derives its length from them. There are no setters,
 * so a constructed clip changes only by assignment.
 */
#pragma once

#include <string>
#include <vector>

namespace engine {

// A mono sound held in memory as float samples in [-1, 1].
class AudioClip {
public:
    AudioClip() = default;
    // A rate of zero or below becomes 1, because Duration divides by it.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples)
        : name(std::move(name)), sampleRate(sampleRate > 0 ? sampleRate : 1), samples(std::move(samples)) {}

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    const std::vector<float>& Samples() const { return samples; }
    std::size_t FrameCount() const { return samples.size(); }
    double Duration() const { return static_cast<double>(samples.size()) / sampleRate; }

private:
    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples;
};

}  // namespace engine
