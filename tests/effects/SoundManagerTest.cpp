/*
 * Drives the sound manager through its static events and flags in a scene of its own, with silent
 * clips, and checks which pooled sources are taken, which really play and when they come free. A
 * request acts at once inside Raise, but release happens in a 250 ms poll that advances only when
 * the scene is stepped, so the tests count time in frames. The flags and events are static and
 * outlive each test, so the fixture resets them on the way in and out. Errors are caught by a log
 * sink for the tests that look at them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/AudioSourceObject.h"
#include "effects/SoundManager.h"
#include "effects/SoundsStorage.h"
#include "effects/VibrationController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

// The length comes from the sample count at 1000 samples a second: 0.1 s is 100 samples, 5 s is
// 5000.
engine::AudioClip Silence(const char* name, double seconds) {
    return engine::AudioClip(name, 1000, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.0f));
}

// The storage holds pointers to the clips, so they are declared before it and destroyed after it.
struct SoundManagerTest : ::testing::Test {
    engine::AudioClip click = Silence("click", 0.1);
    engine::AudioClip longEffect = Silence("long", 5.0);
    engine::AudioClip melody = Silence("melody", 2.0);
    SoundsStorage storage;
    engine::Scene scene;
    SoundManager* manager = nullptr;
    std::vector<std::string> errors;
    engine::Log::Sink previousSink;

    void SetUp() override {
        SoundManager::CanPlayMusic = true;
        SoundManager::CanPlaySounds = true;
        // ZoneBought is listed without clips on purpose, and HarpoonThrow and CrowdCheer are left
        // out, for the test of requests that have nothing to play.
        storage.someSounds = {
            {SoundType::ButtonClick, 0.7f, {&click}},
            {SoundType::MainMelody, 0.5f, {&melody}},
            {SoundType::UpgradeBought, 1.0f, {&longEffect}},
            {SoundType::ZoneBought, 1.0f, {}},
        };
        // The sink captures the fixture, so it must be swapped back before the fixture goes away.
        // The line is a view and is copied into a string to be kept.
        previousSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
    }
    // The scene goes first, while the log sink still points at a live fixture; the events are then
    // emptied so that no handler reaches the next test.
    void TearDown() override {
        scene.DestroyAll();
        SoundManager::PlaySomeSoundOnce.Clear();
        SoundManager::PlaySomeSoundContinuous.Clear();
        SoundManager::CanPlayMusic = true;
        SoundManager::CanPlaySounds = true;
        engine::Log::SetSink(previousSink);
    }

    static void SourceTemplate(engine::Node& node) {
        node.AddComponent<engine::AudioSource>();
        node.AddComponent<AudioSourceObject>();
    }

    // The storage and template are set inside the callback, and the pool is already built from
    // them when this returns: tests read it without stepping a frame.
    void Create(engine::Template sourceTemplate = SourceTemplate) {
        scene.Instantiate([&](engine::Node& root) {
            manager = &root.AddComponent<SoundManager>();
            manager->soundStorageSO = &storage;
            manager->audioSourceTemplate = sourceTemplate;
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(engine::Clock::kFixedStep);
    }
    // Counts sources that are taken, which is not the same as audible: one stays busy after its
    // clip ends until the next poll frees it.
    int Busy() const {
        int busy = 0;
        for (auto* s : manager->AudioSourceObjects())
            busy += s->IsBusy ? 1 : 0;
        return busy;
    }
    int Playing(SoundType type) const {
        int playing = 0;
        for (auto* s : manager->AudioSourceObjects()) {
            // The comparison and the && bind tighter than ?:, so a source adds 1 only when it has
            // this type and is really playing.
            playing += s->SourceSoundType == type && s->audioSource->IsPlaying() ? 1 : 0;
        }
        return playing;
    }
    // The condition never turns false, so the melody ends only through the music flag or by
    // stopping its source.
    static void Melody() {
        SoundManager::PlaySomeSoundContinuous.Raise(SoundType::MainMelody, [] { return true; });
    }
};

TEST_F(SoundManagerTest, MakesTheDefaultPoolWhenCreated) {
    Create();
    EXPECT_EQ(manager->AudioSourceObjects().size(), 10u);
    EXPECT_EQ(Busy(), 0);
}

TEST_F(SoundManagerTest, FlagsDecideWhatPlays) {
    struct Case {
        SoundType type;
        bool music;
        bool sounds;
        bool plays;
    };
    const std::vector<Case> cases = {
        {SoundType::ButtonClick, true, true, true},  {SoundType::ButtonClick, true, false, false},
        {SoundType::ButtonClick, false, true, true}, {SoundType::MainMelody, false, true, false},
        {SoundType::MainMelody, true, false, true},  {SoundType::UpgradeBought, false, false, false},
    };
    Create();
    for (const Case& c : cases) {
        // Packs the case into one number: type value 3 with music on and sounds off shows as 310.
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.music * 10 + c.sounds);
        // No frame passes between cases, so without this the click of the first case would still
        // be playing when the second expects none.
        for (auto* s : manager->AudioSourceObjects())
            s->StopSound();
        SoundManager::CanPlayMusic = c.music;
        SoundManager::CanPlaySounds = c.sounds;
        if (c.type == SoundType::MainMelody) {
            Melody();
        } else {
            SoundManager::PlaySomeSoundOnce.Raise(c.type);
        }
        EXPECT_EQ(Playing(c.type), c.plays ? 1 : 0);
    }
}

TEST_F(SoundManagerTest, MelodyRequestedTwiceStartsOnceAndIsNotRetriedLater) {
    Create();
    Melody();
    Melody();
    Frames(30);
    // Half a second in, after two polls, a third request still finds the melody playing and takes
    // no second source.
    Melody();
    EXPECT_EQ(Busy(), 1);
    EXPECT_EQ(Playing(SoundType::MainMelody), 1);

    // Refused while the music is off; switching it back on does not start it by itself.
    SoundManager::CanPlayMusic = false;
    // 20 frames are 0.33 s, enough for one 0.25 s poll at any phase.
    Frames(20);
    EXPECT_EQ(Playing(SoundType::MainMelody), 0);
    Melody();
    SoundManager::CanPlayMusic = true;
    Frames(60);
    EXPECT_EQ(Playing(SoundType::MainMelody), 0);
    Melody();
    EXPECT_EQ(Playing(SoundType::MainMelody), 1);
}

TEST_F(SoundManagerTest, MusicStopsWithinAQuarterSecondOfTheFlagGoingOff) {
    // Whatever the phase of the 250 ms poll, the melody stops within 15 frames of 1/60 s.
    for (int phase = 0; phase < 15; ++phase) {
        SCOPED_TRACE(phase);
        Create();
        SoundManager::CanPlayMusic = true;
        Melody();
        Frames(phase);
        ASSERT_EQ(Playing(SoundType::MainMelody), 1);
        SoundManager::CanPlayMusic = false;
        int frames = 0;
        // The cap of 100 frames makes a melody that never stops fail the test instead of hanging
        // it.
        while (Busy() > 0 && frames < 100) {
            Frames(1);
            ++frames;
        }
        EXPECT_LE(frames, 15);
        // Clearing the flag stops nothing by itself; the poll does, so at least one frame must
        // pass.
        EXPECT_GE(frames, 1);
        EXPECT_EQ(Playing(SoundType::MainMelody), 0);
        // Each phase makes its own manager, so the old one and its subscriptions must go first or
        // the next Raise would reach both.
        scene.DestroyAll();
        SoundManager::PlaySomeSoundOnce.Clear();
        SoundManager::PlaySomeSoundContinuous.Clear();
    }
}

TEST_F(SoundManagerTest, ContinuousSoundEndsWhenItsConditionTurnsFalse) {
    Create();
    bool keep = true;
    SoundManager::PlaySomeSoundContinuous.Raise(SoundType::UpgradeBought, [&keep] { return keep; });
    Frames(6 * 60);
    EXPECT_EQ(Playing(SoundType::UpgradeBought), 1);  // loops on past the end of its 5 s clip
    keep = false;
    // 15 frames are one full poll interval, within which the condition is asked again.
    Frames(15);
    EXPECT_EQ(Busy(), 0);
}

TEST_F(SoundManagerTest, OneShotFreesItsSourceAfterTheClipEnds) {
    Create();
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::ButtonClick);
    EXPECT_EQ(Busy(), 1);
    Frames(5);  // the 0.1 s click still plays
    EXPECT_EQ(Busy(), 1);
    Frames(25);  // the first poll after the clip ended, at 0.25 s
    EXPECT_EQ(Busy(), 0);
    EXPECT_EQ(manager->AudioSourceObjects()[0]->SourceSoundType, SoundType::None);
}

// Eleven 5 s clips requested in the same frame keep all ten default sources busy, so the last
// request needs a new one. The pool does not shrink once they are free.
TEST_F(SoundManagerTest, EleventhRequestGrowsThePoolAndKeepsIt) {
    Create();
    for (int i = 0; i < 11; ++i)
        SoundManager::PlaySomeSoundOnce.Raise(SoundType::UpgradeBought);
    EXPECT_EQ(manager->AudioSourceObjects().size(), 11u);
    EXPECT_EQ(Busy(), 11);
    Frames(6 * 60);
    EXPECT_EQ(Busy(), 0);
    EXPECT_EQ(manager->AudioSourceObjects().size(), 11u);
}

// A sound with nothing to play is dropped quietly: no source is taken and no error is logged.
TEST_F(SoundManagerTest, MissingOrEmptyCatalogueEntryTakesNoSource) {
    Create();
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::HarpoonThrow);  // no entry
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::ZoneBought);  // an entry without clips
    SoundManager::PlaySomeSoundContinuous.Raise(SoundType::CrowdCheer, [] { return true; });
    EXPECT_EQ(Busy(), 0);
    EXPECT_EQ(manager->AudioSourceObjects().size(), 10u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SoundManagerTest, PollsOutliveADisableAndEndWithTheManager) {
    Create();
    Melody();
    // Disabling drops the event subscriptions, but a poll already running goes on and still obeys
    // the flag.
    manager->SetEnabled(false);
    SoundManager::CanPlayMusic = false;
    Frames(15);
    EXPECT_EQ(Busy(), 0);  // the flag still stopped it

    SoundManager::CanPlayMusic = true;
    manager->SetEnabled(true);
    Melody();
    ASSERT_EQ(Busy(), 1);
    // Taken while the melody's poll is running; the scene may hold other routines, so the check
    // below asks for fewer, not for zero.
    const std::size_t routinesBefore = scene.Routines().Count();
    scene.Destroy(manager->GetNode());
    Frames(1);
    EXPECT_LT(scene.Routines().Count(), routinesBefore);
    Frames(30);  // nothing left polls a destroyed manager
}

TEST_F(SoundManagerTest, UnsubscribesWhenDisabled) {
    Create();
    manager->SetEnabled(false);
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::ButtonClick);
    EXPECT_EQ(Busy(), 0);
    // Switching on and off again must leave exactly one handler; a leftover one would answer each
    // request twice.
    manager->SetEnabled(true);
    manager->SetEnabled(false);
    manager->SetEnabled(true);
    EXPECT_EQ(SoundManager::PlaySomeSoundOnce.Count(), 1u);
}

TEST_F(SoundManagerTest, ABrokenSourceTemplateIsLogged) {
    // The template adds no components, so no usable source can be made and the pool stays empty.
    Create([](engine::Node&) {});
    EXPECT_TRUE(manager->AudioSourceObjects().empty());
    ASSERT_FALSE(errors.empty());
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(errors.front().rfind("Problem with SoundManager - ", 0), 0u);
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::ButtonClick);  // logs again, plays nothing
    Frames(1);
}

TEST(VibrationController, FollowsTheSetting) {
    std::vector<std::int64_t> calls;
    // The backend is global and holds a reference to the local vector, so it is replaced before
    // the test returns.
    engine::Haptics::SetBackend([&calls](std::int64_t ms) { calls.push_back(ms); });
    VibrationController::CanVibration = false;
    VibrationController::Vibrate(15);
    EXPECT_TRUE(calls.empty());
    VibrationController::CanVibration = true;
    VibrationController::Vibrate(15);
    VibrationController::Vibrate(20);
    // The 15 refused earlier is not kept for later: only the two calls made after switching on
    // arrive.
    EXPECT_EQ(calls, (std::vector<std::int64_t>{15, 20}));
    VibrationController::CanVibration = false;
    engine::Haptics::SetBackend({});
}

}  // namespace
