/*
 * Checks the mixer and the tone synthesizer on samples in memory, with no sound device. Clips of
 * one constant level go in through Start and a block is rendered into a plain buffer, so each
 * expected sample is a sum of level times volume that can be worked out by hand. Most clips run at
 * 1000 Hz, where one frame is one millisecond.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSynth.h"

namespace {

engine::AudioClip Constant(float value, int frames, int rate = 1000) {
    return engine::AudioClip("c", rate, std::vector<float>(static_cast<std::size_t>(frames), value));
}

// Channels are interleaved: in stereo, frame f starts at out[2 * f].
std::vector<float> Mix(engine::AudioMixer& mixer, int frames, int channels = 2, int rate = 1000) {
    std::vector<float> out(static_cast<std::size_t>(frames * channels), 0.0f);
    mixer.Mix(out.data(), frames, channels, rate);
    return out;
}

TEST(AudioMixer, OneShotEndsAndFreesItsVoiceLoopsWrap) {
    engine::AudioMixer mixer;
    mixer.masterVolume = 1.0f;
    const auto clip = Constant(0.25f, 100);
    const auto once = mixer.Start(clip, 1.0f, false);
    const auto looped = mixer.Start(clip, 0.5f, true);
    // The block is longer than the 100-frame clip, so the one-shot ends inside it while the loop
    // wraps to its start.
    auto out = Mix(mixer, 150);
    EXPECT_FLOAT_EQ(out[0], 0.25f + 0.125f);  // both voices, both channels
    EXPECT_FLOAT_EQ(out[1], 0.25f + 0.125f);
    EXPECT_FLOAT_EQ(out[2 * 120], 0.125f);  // the one-shot is over
    EXPECT_FALSE(mixer.IsActive(once));
    EXPECT_TRUE(mixer.IsActive(looped));
    mixer.Stop(looped);
    EXPECT_EQ(mixer.ActiveCount(), 0);
    EXPECT_FLOAT_EQ(Mix(mixer, 10)[0], 0.0f);
}

TEST(AudioMixer, ResamplesToTheOutputRateAndLimits) {
    engine::AudioMixer mixer;
    mixer.masterVolume = 1.0f;
    const auto loud = Constant(0.9f, 100, 500);  // 0.2 s
    mixer.Start(loud, 1.0f, false);
    mixer.Start(loud, 1.0f, false);
    const auto out = Mix(mixer, 300, 1, 1000);
    EXPECT_FLOAT_EQ(out[0], 1.0f);  // 1.8 limited
    // Frames 199 and 201 lie on either side of the clip's end at frame 200.
    EXPECT_FLOAT_EQ(out[199], 1.0f);
    EXPECT_FLOAT_EQ(out[201], 0.0f);  // 0.2 s of a 500 Hz clip is 200 frames at 1000 Hz
}

TEST(AudioMixer, AFullPoolReusesTheOldestVoiceAndOldIdsGoStale) {
    engine::AudioMixer mixer;
    const auto clip = Constant(0.1f, 1000);
    std::vector<engine::AudioMixer::VoiceId> ids;
    for (int i = 0; i < engine::AudioMixer::kVoices; ++i)
        ids.push_back(mixer.Start(clip, 1.0f, true));
    // Every voice is looping, so none becomes free by itself and this start has to take one over.
    const auto extra = mixer.Start(clip, 1.0f, true);
    EXPECT_EQ(extra.index, ids[0].index);
    EXPECT_FALSE(mixer.IsActive(ids[0]));
    mixer.Stop(ids[0]);  // a stale id does not stop the new owner
    EXPECT_TRUE(mixer.IsActive(extra));
    EXPECT_EQ(mixer.ActiveCount(), engine::AudioMixer::kVoices);
}

TEST(AudioSynth, ToneLengthAndLevels) {
    engine::AudioSynth synth(8000);
    engine::AudioSynth::Tone tone;
    tone.seconds = 0.5f;
    tone.volume = 0.5f;
    // Starting at 0.25 s and lasting 0.5 s, the tone fills 0.25 s to 0.75 s of a one-second clip.
    synth.Add(tone, 0.25f);
    const auto clip = synth.Build("t", 1.0f);
    EXPECT_NEAR(clip.Duration(), 1.0, 1e-3);
    std::array<float, 3> peak{};  // before, during and after the tone
    for (std::size_t i = 0; i < clip.FrameCount(); ++i) {
        const float t = static_cast<float>(i) / 8000.0f;
        float& p = peak[t < 0.25f ? 0 : t < 0.75f ? 1 : 2];
        p = std::max(p, std::abs(clip.Samples()[i]));
    }
    EXPECT_EQ(peak[0], 0.0f);
    // The peak is the tanh of the volume, about 0.462 instead of 0.5.
    EXPECT_NEAR(peak[1], std::tanh(0.5f), 0.02f);
    EXPECT_EQ(peak[2], 0.0f);
    // Notes count semitones from 440 Hz: 12 up doubles it to 880, 9 down gives 440 * 2^(-9/12) =
    // 261.63.
    EXPECT_NEAR(engine::AudioSynth::NoteFrequency(12), 880.0f, 0.01f);
    EXPECT_NEAR(engine::AudioSynth::NoteFrequency(-9), 261.63f, 0.01f);
}

}  // namespace
