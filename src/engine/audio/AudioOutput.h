#pragma once

#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

// The process's sound output: the mixer fed to an SDL audio device from the main thread. Without
// an open device (headless, or no device) sounds still start and end on time but stay silent.
class AudioOutput {
public:
    static AudioOutput& Instance();

    // Opens the default device; false (logged once) when there is none.
    bool Open();
    void Close();
    bool IsOpen() const { return device != 0; }

    AudioMixer::VoiceId Start(const AudioClip& clip, float volume, bool loop);
    AudioMixer& Mixer() { return mixer; }
    // With no device open, voices still go to the mixer, so a test can mix and hear what a player
    // would. Off again stops them.
    void SetCapture(bool on);
    bool Capturing() const { return capture; }

    // Keeps about `latencySeconds` of mixed sound queued on the device; call once per frame.
    void Pump(float latencySeconds = 0.06f);

private:
    AudioOutput() = default;
    // Once per run: a warning when a window's sound could not start, a note when none was asked for.
    void NoteSilent(const char* reason, bool warn);

    AudioMixer mixer;
    unsigned device = 0;
    int rate = 44100;
    int channels = 2;
    bool silentLogged = false;
    bool capture = false;
    std::vector<float> scratch;
};

}  // namespace engine
