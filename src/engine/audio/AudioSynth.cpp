/*
 * Renders tones sample by sample into one growing buffer and turns it into a clip. Add sums its
 * tone onto what is already there, so overlapping tones mix and raw sums may pass ±1; Build limits
 * a copy, so more tones can be added afterwards. The noise state carries over between tones, so
 * the result depends on the order of the Add calls.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float AudioSynth::NoteFrequency(int semitonesFromA4) {
    // Twelve semitones double the frequency: 12 gives 880 Hz, -12 gives 220 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

void AudioSynth::Add(const Tone& tone, float atSeconds) {
    const auto first = static_cast<std::size_t>(std::max(0.0f, atSeconds) * static_cast<float>(sampleRate));
    const auto count =
        static_cast<std::size_t>(std::max(0.0f, tone.seconds) * static_cast<float>(sampleRate));
    if (buffer.size() < first + count) buffer.resize(first + count, 0.0f);
    const float rate = static_cast<float>(sampleRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        // Reaches exactly 1 on the last sample; a one-sample tone stays at 0 instead of dividing
        // by zero.
        const float progress = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        // The glide is geometric, covering equal musical intervals in equal times: 440 to 880 Hz
        // passes about 622 Hz halfway.
        float frequency = tone.endFrequency > 0.0f
                              ? tone.frequency * std::pow(tone.endFrequency / tone.frequency, progress)
                              : tone.frequency;
        if (tone.vibrato > 0.0f) {
            frequency *=
                std::pow(2.0f, tone.vibrato * std::sin(2.0f * std::numbers::pi_v<float> * 6.0f * t) / 12.0f);
        }
        // Phase is summed in cycles rather than computed from t, so a changing frequency bends the
        // wave without jumps.
        phase += static_cast<double>(frequency) / rate;
        phase -= std::floor(phase);
        const float p = static_cast<float>(phase);
        float sample = 0.0f;
        switch (tone.wave) {
            case Wave::Sine:
                sample = std::sin(2.0f * std::numbers::pi_v<float> * p);
                break;
            case Wave::Square:
                sample = p < 0.5f ? 0.6f : -0.6f;
                break;
            case Wave::Triangle:
                sample = 4.0f * std::abs(p - 0.5f) - 1.0f;
                break;
            case Wave::Saw:
                sample = (2.0f * p - 1.0f) * 0.7f;
                break;
            case Wave::Noise:
                noiseState = noiseState * 1664525u + 1013904223u;
                // The top 24 bits fit a float exactly, giving values from -1 to just below 1.
                sample = static_cast<float>(noiseState >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
                break;
        }
        const float remaining = tone.seconds - t;
        float envelope = 1.0f;
        if (tone.attack > 0.0f && t < tone.attack) envelope = t / tone.attack;
        // When attack and release overlap in a short tone, the lower ramp wins.
        if (tone.release > 0.0f && remaining < tone.release)
            envelope = std::min(envelope, remaining / tone.release);
        buffer[first + i] += sample * tone.volume * std::max(envelope, 0.0f);
    }
}

AudioClip AudioSynth::Build(std::string name, float minSeconds) const {
    std::vector<float> samples = buffer;
    const auto minFrames =
        static_cast<std::size_t>(std::max(0.0f, minSeconds) * static_cast<float>(sampleRate));
    if (samples.size() < minFrames) samples.resize(minFrames, 0.0f);
    for (float& s : samples)
        s = std::tanh(s);
    return AudioClip(std::move(name), sampleRate, std::move(samples));
}

}  // namespace engine
