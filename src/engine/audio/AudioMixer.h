#pragma once

#include <array>
#include <cstdint>

namespace engine {

class AudioClip;

// Mixes a fixed pool of voices into interleaved float frames. Pure and single-threaded: the output
// device asks it for frames from the main thread.
class AudioMixer {
public:
    static constexpr int kVoices = 32;

    struct VoiceId {
        int index = -1;
        std::uint32_t generation = 0;
        explicit operator bool() const { return index >= 0; }
    };

    // Takes a free voice (the oldest one when all are busy).
    VoiceId Start(const AudioClip& clip, float volume, bool loop);
    void Stop(VoiceId id);
    void SetVolume(VoiceId id, float volume);
    void SetLoop(VoiceId id, bool loop);
    bool IsActive(VoiceId id) const;
    int ActiveCount() const;
    void StopAll();

    // Adds `frames` frames of all voices at `outputRate` into `out` (frames × channels floats, which
    // the caller zeroes), then limits the result to [-1, 1]. Finished one-shot voices are freed.
    void Mix(float* out, int frames, int channels, int outputRate);

    float masterVolume = 0.8f;

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        double cursor = 0.0;  // in clip frames
        float volume = 1.0f;
        bool loop = false;
        bool active = false;
        std::uint32_t generation = 0;
        std::uint64_t startedOrder = 0;
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    std::array<Voice, kVoices> voices{};
    std::uint64_t startCounter = 0;
};

}  // namespace engine
