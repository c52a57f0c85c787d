#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Writes simple synthesised sounds into a sample buffer, for clips made at start-up.
class AudioSynth {
public:
    enum class Wave { Sine, Square, Triangle, Saw, Noise };

    struct Tone {
        Wave wave = Wave::Sine;
        float frequency = 440.0f;   // at the start
        float endFrequency = 0.0f;  // a glide to this frequency; 0 keeps it steady
        float seconds = 0.2f;
        float volume = 0.5f;
        float attack = 0.005f;  // seconds to full volume
        float release = 0.05f;  // seconds of fade at the end
        float vibrato = 0.0f;   // depth in semitones at 6 Hz
    };

    explicit AudioSynth(int sampleRate = 22050) : sampleRate(sampleRate) {}

    // Adds a tone starting at `atSeconds`; the buffer grows as needed.
    void Add(const Tone& tone, float atSeconds);
    // Frequency of a note counted in semitones from A4 (440 Hz).
    static float NoteFrequency(int semitonesFromA4);

    // A clip of everything added so far, at least `minSeconds` long; samples past ±1 are limited.
    AudioClip Build(std::string name, float minSeconds = 0.0f) const;
    int SampleRate() const { return sampleRate; }

private:
    int sampleRate;
    std::vector<float> buffer;
    unsigned noiseState = 0x1234567u;
};

}  // namespace engine
