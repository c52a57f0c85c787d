// What the mixer puts out for the game's own sound set, under the music and sound switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/EffectsContent.h"
#include "effects/AudioSourceObject.h"
#include "effects/SoundManager.h"
#include "effects/SoundsStorage.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kRate = 44100;

// The melody is left out because it obeys the music switch, not the sounds switch.
const SoundType kEffects[] = {
    SoundType::ButtonClick,  SoundType::HarpoonThrow,  SoundType::HarpoonHit, SoundType::WitchHooked,
    SoundType::BackpackLand, SoundType::CageLand,      SoundType::Refused,    SoundType::TorchLit,
    SoundType::PillarBurning, SoundType::CrowdCheer,   SoundType::CoinPickUp, SoundType::UpgradeBought,
    SoundType::ZoneBought,   SoundType::LevelCleared,
};

// Uses the real sound set and pulls samples from the shared mixer by hand. Listen moves the audio
// on but not the scene, and scene.Step is what runs the manager's polls, so a test has to advance
// each of them itself.
struct SoundOutputTest : ::testing::Test {
    engine::Scene scene;
    SoundManager* manager = nullptr;

    void SetUp() override {
        engine::AudioOutput::Instance().SetCapture(true);
        SoundManager::CanPlayMusic = true;
        SoundManager::CanPlaySounds = true;
        scene.Instantiate([&](engine::Node& root) {
            manager = &root.AddComponent<SoundManager>();
            manager->soundStorageSO = &EffectsContent::Sounds();
            manager->audioSourceTemplate = [](engine::Node& node) {
                node.AddComponent<engine::AudioSource>();
                node.AddComponent<AudioSourceObject>();
            };
        });
    }
    // The mixer and the static flags are shared by the whole process, so capture is switched off
    // and the flags restored after the scene is gone.
    void TearDown() override {
        scene.DestroyAll();
        engine::AudioOutput::Instance().SetCapture(false);
        SoundManager::PlaySomeSoundOnce.Clear();
        SoundManager::PlaySomeSoundContinuous.Clear();
        SoundManager::CanPlayMusic = true;
        SoundManager::CanPlaySounds = true;
    }

    // Frees the pooled sources and also clears the mixer, so that no tail of an earlier sound is
    // measured with the next one.
    void Silence() {
        for (AudioSourceObject* source : manager->AudioSourceObjects())
            source->StopSound();
        engine::AudioOutput::Instance().Mixer().StopAll();
    }
    // The next `seconds` of stereo output, left channel.
    static std::vector<float> Listen(float seconds) {
        // Half a second is 22050 frames, which takes 44100 floats because each frame holds a left
        // and a right sample.
        const int frames = static_cast<int>(seconds * kRate);
        std::vector<float> out(static_cast<std::size_t>(frames) * 2, 0.0f);
        engine::AudioOutput::Instance().Mixer().Mix(out.data(), frames, 2, kRate);
        std::vector<float> left(static_cast<std::size_t>(frames));
        // The channels are interleaved, so the left samples sit at the even indices.
        for (int i = 0; i < frames; ++i)
            left[static_cast<std::size_t>(i)] = out[static_cast<std::size_t>(i) * 2];
        return left;
    }
    // Takes absolute values, so a swing below zero counts as much as one above; an empty buffer
    // gives 0.
    static float Peak(const std::vector<float>& samples) {
        float peak = 0.0f;
        for (float s : samples)
            peak = std::max(peak, std::abs(s));
        return peak;
    }
    // The melody goes through the continuous event with a condition that stays true; everything
    // else is a one-shot.
    static void Request(SoundType type) {
        if (type == SoundType::MainMelody) {
            SoundManager::PlaySomeSoundContinuous.Raise(type, [] { return true; });
        } else {
            SoundManager::PlaySomeSoundOnce.Raise(type);
        }
    }
};

TEST_F(SoundOutputTest, EveryEffectIsHeardWithSoundsOnAndNothingWithSoundsOff) {
    for (SoundType type : kEffects) {
        SCOPED_TRACE(static_cast<int>(type));
        for (bool on : {true, false}) {
            Silence();
            SoundManager::CanPlaySounds = on;
            SoundManager::CanPlayMusic = true;  // the music switch never silences an effect
            Request(type);
            const float peak = Peak(Listen(0.3f));
            if (on) {
                EXPECT_GT(peak, 0.05f) << "too quiet to hear";
            } else {
                // Exactly zero, not merely quiet: a refused effect must add nothing to the mix.
                EXPECT_EQ(peak, 0.0f);
            }
        }
    }
}

TEST_F(SoundOutputTest, TheMelodyFollowsTheMusicSwitchAloneAndStopsWhenItGoesOff) {
    struct Case {
        bool music;
        bool sounds;
        bool heard;
    };
    for (const Case c : {Case{true, false, true}, Case{false, true, false}, Case{false, false, false}}) {
        // Music on with sounds off shows as 10, the reverse as 1.
        SCOPED_TRACE(c.music * 10 + c.sounds);
        Silence();
        SoundManager::CanPlayMusic = c.music;
        SoundManager::CanPlaySounds = c.sounds;
        Request(SoundType::MainMelody);
        scene.Step(engine::Clock::kFixedStep);
        EXPECT_EQ(Peak(Listen(1.0f)) > 0.02f, c.heard);
    }
    // Playing, then switched off: silent within the quarter-second poll.
    Silence();
    SoundManager::CanPlayMusic = true;
    Request(SoundType::MainMelody);
    // An assertion, because the silence checked at the end proves nothing unless the melody was
    // heard first.
    ASSERT_GT(Peak(Listen(1.0f)), 0.02f);
    SoundManager::CanPlayMusic = false;
    // 16 frames are about 0.27 s, one frame more than the 0.25 s poll needs.
    for (int i = 0; i < 16; ++i)
        scene.Step(engine::Clock::kFixedStep);
    EXPECT_EQ(Peak(Listen(0.5f)), 0.0f);
}

// Zero crossings per second of one sound alone: a stand-in for its pitch.
TEST_F(SoundOutputTest, CoinsPickedUpInARunClimbInPitchAndStartLowAgainAfterAPause) {
    // Each coin is heard alone over the same 0.15 s, so the raw counts can be compared without
    // dividing by time.
    auto coinPitch = [&] {
        Silence();
        SoundManager::PlaySomeSoundOnce.Raise(SoundType::CoinPickUp);
        const std::vector<float> heard = Listen(0.15f);
        int crossings = 0;
        // Counts sign changes between neighbours, with zero taken as positive: 0.2, -0.1, -0.3,
        // 0.0 gives 2.
        for (std::size_t i = 1; i < heard.size(); ++i)
            crossings += (heard[i - 1] < 0.0f) != (heard[i] < 0.0f) ? 1 : 0;
        scene.Step(engine::Clock::kFixedStep * 6);  // the next coin 0.1 s later
        return crossings;
    };
    std::vector<int> run;
    for (int i = 0; i < 4; ++i)
        run.push_back(coinPitch());
    for (std::size_t i = 1; i < run.size(); ++i)
        EXPECT_GT(run[i], run[i - 1]) << "coin " << i + 1;
    // With the step inside coinPitch this makes a gap of 1.1 s, long enough to end the run. The
    // count must then equal the first one exactly, as the same sound is played at the same pitch.
    scene.Step(1.0f);
    EXPECT_EQ(coinPitch(), run[0]);
}

}  // namespace
