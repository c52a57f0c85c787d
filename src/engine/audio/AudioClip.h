#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A mono sound held in memory as float samples in [-1, 1]. A clip may also stand for one that is
// still being made (synthesised off the main thread, or on first use where there are no threads):
// the first look at it waits for that one.
class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, int sampleRate, std::vector<float> samples)
        : name(std::move(name)), sampleRate(sampleRate > 0 ? sampleRate : 1), samples(std::move(samples)) {}
    using Made = std::shared_future<std::shared_ptr<const AudioClip>>;
    explicit AudioClip(Made made) : made(std::move(made)) {}

    const std::string& Name() const { return Ready().name; }
    int SampleRate() const { return Ready().sampleRate; }
    const std::vector<float>& Samples() const { return Ready().samples; }
    std::size_t FrameCount() const { return Samples().size(); }
    double Duration() const { return static_cast<double>(FrameCount()) / SampleRate(); }

    // Where there are no threads, clips made on first use also wait here to be made at a quiet
    // moment (the loading screen, one a frame), so that no play frame pays for one.
    static void AddWaiting(Made made);
    // Makes the oldest waiting clip; false when none waits.
    static bool MakeWaiting();

private:
    const AudioClip& Ready() const { return made.valid() ? *made.get() : *this; }

    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples;
    Made made;
};

}  // namespace engine
