#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioClip;

// Plays a clip through the sound output. Whether it is playing follows the scene's real time, so
// a one-shot ends after its clip's length with or without an audio device.
class AudioSource : public Component {
public:
    const AudioClip* Clip() const { return clip; }
    void SetClip(const AudioClip* value) { clip = value; }
    float Volume() const { return volume; }
    void SetVolume(float value);
    bool Loop() const { return loop; }
    void SetLoop(bool value);

    // Starts the clip from its beginning; nothing without a clip.
    void Play();
    void Stop();
    bool IsPlaying() const;

    void OnDisable() override { Stop(); }

private:
    double Now() const;

    const AudioClip* clip = nullptr;
    float volume = 1.0f;
    bool loop = false;
    bool playing = false;
    double startedAt = 0.0;
    AudioMixer::VoiceId voice;
};

}  // namespace engine
