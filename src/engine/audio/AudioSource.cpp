/*
 * Tracks playback by the scene's real time and mirrors changes to the mixer voice it holds. Play
 * gets that voice from the output, the setters and Stop act on it, and IsPlaying answers from the
 * start time, clip and loop flag without asking the mixer.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/scene/Scene.h"

namespace engine {

double AudioSource::Now() const {
    return GetScene().Time().RealTime();
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    AudioOutput::Instance().Mixer().SetVolume(voice, volume);
}

void AudioSource::SetLoop(bool value) {
    if (loop == value) return;
    if (playing && loop && clip != nullptr && clip->Duration() > 0.0) {
        // From here the clip ends at the end of the pass in progress.
        const double elapsed = Now() - startedAt;
        // With a 2 s clip started 5 s ago, fmod gives 1, so the start moves to 1 s ago and 1 s is
        // left to play.
        startedAt = Now() - std::fmod(elapsed, clip->Duration());
    }
    loop = value;
    AudioOutput::Instance().Mixer().SetLoop(voice, loop);
}

void AudioSource::Play() {
    if (clip == nullptr) return;
    Stop();
    playing = true;
    startedAt = Now();
    voice = AudioOutput::Instance().Start(*clip, volume, loop);
}

void AudioSource::Stop() {
    if (!playing) return;
    playing = false;
    AudioOutput::Instance().Mixer().Stop(voice);
    voice = {};
}

bool AudioSource::IsPlaying() const {
    if (!playing || clip == nullptr) return false;
    return loop || Now() - startedAt < clip->Duration();
}

}  // namespace engine
