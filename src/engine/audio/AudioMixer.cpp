/*
 * Plays clips through a fixed array of voices that callers address by index and generation. Start
 * claims a slot and hands out its id, the other calls resolve that id through Find, and Mix
 * advances the active voices, resampling their clips to the output rate. Stopping only clears the
 * active flag; the slot's data stays until the next Start overwrites it.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    if (id.index < 0 || id.index >= kVoices) return nullptr;
    Voice& v = voices[static_cast<std::size_t>(id.index)];
    // The generation rejects ids whose slot was reused: after slot 3 goes from generation 5 to 6,
    // the id {3, 5} finds nothing, so its holder cannot stop or change the newer sound.
    return v.active && v.generation == id.generation ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    return const_cast<AudioMixer*>(this)->Find(id);
}

AudioMixer::VoiceId AudioMixer::Start(const AudioClip& clip, float volume, bool loop) {
    int chosen = -1;
    for (int i = 0; i < kVoices; ++i) {
        if (!voices[static_cast<std::size_t>(i)].active) {
            chosen = i;
            break;
        }
    }
    // With no slot free, the voice with the lowest startedOrder is cut off, even if it loops.
    if (chosen < 0) {
        chosen = 0;
        for (int i = 1; i < kVoices; ++i) {
            if (voices[static_cast<std::size_t>(i)].startedOrder <
                voices[static_cast<std::size_t>(chosen)].startedOrder)
                chosen = i;
        }
    }
    Voice& v = voices[static_cast<std::size_t>(chosen)];
    // Only the address is kept, so the clip must outlive the voice.
    v.clip = &clip;
    v.cursor = 0.0;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.loop = loop;
    v.active = true;
    ++v.generation;
    v.startedOrder = ++startCounter;
    return VoiceId{chosen, v.generation};
}

void AudioMixer::Stop(VoiceId id) {
    if (Voice* v = Find(id)) v->active = false;
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    if (Voice* v = Find(id)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
    if (Voice* v = Find(id)) v->loop = loop;
}

bool AudioMixer::IsActive(VoiceId id) const {
    return Find(id) != nullptr;
}

int AudioMixer::ActiveCount() const {
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.active; }));
}

void AudioMixer::StopAll() {
    for (Voice& v : voices)
        v.active = false;
}

void AudioMixer::Mix(float* out, int frames, int channels, int outputRate) {
    if (frames <= 0 || channels <= 0 || outputRate <= 0) return;
    for (Voice& v : voices) {
        // Freeing empty clips here also protects the code below, which indexes samples and takes
        // fmod by the length.
        if (!v.active || v.clip == nullptr || v.clip->FrameCount() == 0) {
            v.active = false;
            continue;
        }
        const std::vector<float>& samples = v.clip->Samples();
        const double length = static_cast<double>(samples.size());
        // Clip frames per output frame: a 22050 Hz clip at 44100 Hz output advances 0.5, so every
        // second frame falls halfway between two samples.
        const double step = static_cast<double>(v.clip->SampleRate()) / outputRate;
        const float gain = v.volume * masterVolume;
        for (int f = 0; f < frames; ++f) {
            // Tested before reading, so a one-shot that ends exactly with this block stays active
            // until the next call.
            if (v.cursor >= length) {
                if (!v.loop) {
                    v.active = false;
                    break;
                }
                // Keeps the fraction past the end, so the loop does not drift, and copes with a
                // step longer than the clip.
                v.cursor = std::fmod(v.cursor, length);
            }
            const auto i0 = static_cast<std::size_t>(v.cursor);
            // At the last sample a loop blends towards the first one, while a one-shot holds its
            // last value.
            const std::size_t i1 = i0 + 1 < samples.size() ? i0 + 1 : (v.loop ? 0 : i0);
            const float t = static_cast<float>(v.cursor - static_cast<double>(i0));
            const float s = (samples[i0] + (samples[i1] - samples[i0]) * t) * gain;
            for (int c = 0; c < channels; ++c)
                out[f * channels + c] += s;
            v.cursor += step;
        }
    }
    // Limiting waits until the voices are summed, since clamping in between would distort the mix.
    for (int i = 0; i < frames * channels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
