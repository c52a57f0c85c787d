/*
 * Runs tweens through a real scene and checks the values they write, the order of their callbacks
 * and when their handles go dead. A test creates a tween, steps the scene a counted number of
 * fixed frames, then compares a float and a journal of callback names. The counts take 60 frames
 * as one second, so 30 frames put a one-second linear tween at its middle. Tests that wait for an
 * end usually step a little past it, so that rounding in the summed steps cannot decide the
 * result. Commands such as Kill and Complete are checked without a further frame, because they act
 * at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;

// GoogleTest builds a new fixture for each test, so tests share no scene, value or journal. Cases
// looped inside one test do share them and have to reset what they touch.
class TweenEngineTest : public ::testing::Test {
protected:
    // The setter writes the fixture's value, so two of these alive at once would both write it.
    // Linear easing makes the expected values plain proportions of the elapsed time.
    Tween Linear(float end, float duration) {
        Tween tween = tweens.To([this] { return value; }, [this](float v) { value = v; }, end, duration);
        return tween.SetEase(Ease::Linear);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene.Step(engine::Clock::kFixedStep);
    }
    // Journal entries, with runs of "update" collapsed to one.
    void Note(const std::string& entry) {
        // Collapsing keeps the expected journals independent of the number of frames; another
        // entry in between starts a new run, so the order still shows.
        if (entry == "update" && !journal.empty() && journal.back() == "update") return;
        journal.push_back(entry);
    }

    // Declared before the scene and therefore destroyed after it, as callbacks held by the scene's
    // tweens write here.
    std::vector<std::string> journal;
    engine::Scene scene;
    // Bound from the scene, so it has to be declared after it.
    engine::TweenEngine& tweens = scene.Tweens();
    float value = 0.0f;
};

TEST_F(TweenEngineTest, PlaysFromTheNextStepAndDiesWhenComplete) {
    Tween tween = Linear(10.0f, 1.0f);
    EXPECT_EQ(value, 0.0f);  // nothing happens before the frame's tween step
    Frames(30);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    EXPECT_TRUE(tween.IsActive());
    // Makes 61 frames in all, one more than the tween's second needs. Completion also kills the
    // tween, as auto-kill is on unless switched off.
    Frames(31);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenEngineTest, StartValueIsReadWhenTheDelayEnds) {
    Linear(10.0f, 1.0f).SetDelay(0.5f);
    Frames(15);
    EXPECT_EQ(value, 0.0f);
    value = 4.0f;  // changed during the delay: the tween starts from here
    Frames(45);    // 0.5 s of delay, then 0.5 s of play
    // Halfway from 4 to 10 is 7; a start value read at creation, when the field held 0, would give
    // 5.
    EXPECT_NEAR(value, 7.0f, 1e-3f);
}

// At 1.25 s a 0 to 10 tween is a quarter into its second loop: Restart gives 2.5, Yoyo runs
// backwards and gives 7.5, Incremental starts from 10 and gives 12.5. At 3.5 s three loops are
// over and the final value stays; a Yoyo with an even loop count ends back on its start, hence 0
// for two loops.
TEST_F(TweenEngineTest, LoopsRestartReverseOrAddUp) {
    struct Case {
        LoopType type;
        int loops;
        float seconds;
        float expected;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 1.25f, 2.5f},      {LoopType::Restart, 3, 2.25f, 2.5f},
        {LoopType::Restart, 3, 3.5f, 10.0f},      {LoopType::Yoyo, 3, 1.25f, 7.5f},
        {LoopType::Yoyo, 3, 2.25f, 2.5f},         {LoopType::Yoyo, 3, 3.5f, 10.0f},
        {LoopType::Yoyo, 2, 2.5f, 0.0f},          {LoopType::Incremental, 3, 1.25f, 12.5f},
        {LoopType::Incremental, 3, 2.25f, 22.5f}, {LoopType::Incremental, 3, 3.5f, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.type) << " loops " << c.loops << " at " << c.seconds);
        value = 0.0f;
        Linear(10.0f, 1.0f).SetLoops(c.loops, c.type);
        // Adding 0.5 before the cast rounds to the nearest frame: 1.25 s becomes 75.
        Frames(static_cast<int>(c.seconds * 60.0f + 0.5f));
        EXPECT_NEAR(value, c.expected, 1e-3f);
        // Some cases stop before their tween has ended; left alive, it would go on writing value
        // during the next case.
        tweens.KillAll();
    }
}

TEST_F(TweenEngineTest, LoweringTheLoopsOfARunningTweenBelowThoseDoneEndsItOnItsNextStep) {
    Tween tween = Linear(10.0f, 0.1f).SetLoops(5).OnComplete([this] { Note("complete"); });
    // A loop of 0.1 s takes 6 frames, so 21 frames end in the middle of the fourth.
    Frames(21);  // three loops and a half
    ASSERT_EQ(tween.CompletedLoops(), 3);
    tween.SetLoops(2);
    // A single step is enough: the rest of the fourth loop is not played, and value lands on the
    // end value with one completion.
    Frames(1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(journal, std::vector<std::string>{"complete"});
}

TEST_F(TweenEngineTest, EndlessLoopsRunUntilKilledAndIgnoreComplete) {
    Tween tween = Linear(1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    // At 30 frames a loop, 610 frames make 20 loops and 10 frames more, which keeps the count away
    // from a loop boundary.
    Frames(610);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(tween.CompletedLoops(), 20);
    // An endless tween has no final loop to jump to, so Complete leaves it running and only Kill
    // ends it.
    tween.Complete();
    EXPECT_TRUE(tween.IsActive());
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
}

// A tween that nothing reaches between frames takes the engine's short step; one that a command reaches
// every frame takes the full step. Both must play the same values, loop ends included.
TEST_F(TweenEngineTest, ATweenLeftAloneWritesWhatOneReachedEveryFrameWrites) {
    struct Case {
        LoopType type;
        int loops;
        Ease ease;
        bool unscaled;
        bool watched = false;  // with an update callback
    };
    const Case cases[] = {
        {LoopType::Yoyo, -1, Ease::OutQuad, false},
        {LoopType::Restart, -1, Ease::InQuad, false},
        {LoopType::Incremental, 7, Ease::OutBack, false},
        {LoopType::Yoyo, 9, Ease::InOutSine, true},
        {LoopType::Yoyo, -1, Ease::OutQuad, false, true},
        {LoopType::Incremental, 7, Ease::Flash, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " loops " << c.loops
                                        << (c.watched ? " watched" : ""));
        float alone = 0.0f;
        float reached = 0.0f;
        int aloneUpdates = 0;
        int reachedUpdates = 0;
        // Builds both tweens from the same settings, so they differ only in whether a command
        // reaches them. They keep references to the caller's floats and counters, which must live
        // until KillAll below.
        auto make = [&](float& v, int& updates) {
            Tween tween = tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 3.0f, 0.37f)
                              .SetEase(c.ease)
                              .SetLoops(c.loops, c.type)
                              .SetUpdate(c.unscaled);
            if (c.watched) tween.OnUpdate([&updates] { ++updates; });
            return tween;
        };
        Tween left = make(alone, aloneUpdates);
        Tween touched = make(reached, reachedUpdates);
        // Half speed makes the scaled and unscaled cases run at different rates.
        scene.Time().SetTimeScale(0.5f);
        // Long enough to cover the ends of the finite cases too: seven loops of 0.37 s at half
        // speed take about 311 frames, nine unscaled ones about 200. After that the command goes
        // to a dead handle and does nothing.
        for (int frame = 0; frame < 400; ++frame) {
            touched.SetEase(c.ease);  // a command that changes nothing
            Frames(1);
            // Compared exactly, not within a tolerance: the two kinds of step must agree to the
            // last bit.
            ASSERT_EQ(alone, reached) << "frame " << frame;
            ASSERT_EQ(left.CompletedLoops(), touched.CompletedLoops()) << "frame " << frame;
            ASSERT_EQ(aloneUpdates, reachedUpdates) << "frame " << frame;
        }
        // The watched case with seven loops ends after about 311 frames, so the bound holds for it
        // as well as for the endless one.
        if (c.watched) EXPECT_GT(aloneUpdates, 250);  // it ran on the short steps too
        scene.Time().SetTimeScale(1.0f);
        tweens.KillAll();
    }
}

TEST_F(TweenEngineTest, CallbacksAddedToARunningLoopRunAtItsNextEnd) {
    Tween tween = Linear(1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Frames(40);  // well inside the second loop
    tween.OnStepComplete([this] { Note("step"); }).OnUpdate([this] { Note("update"); });
    // Frame 65 in all. The second loop ends at about frame 60, which puts one "step" between two
    // runs of updates; the first loop's end came before the callback was added and is not
    // reported.
    Frames(25);
    EXPECT_EQ(journal, (std::vector<std::string>{"update", "step", "update"}));
    EXPECT_EQ(tween.CompletedLoops(), 2);
}

// The last loop's end reports its step before the completion, and the kill callback comes last
// because completing auto-kills the tween.
TEST_F(TweenEngineTest, CallbacksRunUpdateStepCompleteThenKill) {
    Linear(1.0f, 0.5f)
        .SetLoops(2)
        .OnUpdate([this] { Note("update"); })
        .OnStepComplete([this] { Note("step"); })
        .OnComplete([this] { Note("complete"); })
        .OnKill([this] { Note("kill"); });
    Frames(70);
    EXPECT_EQ(journal, (std::vector<std::string>{"update", "step", "update", "step", "complete", "kill"}));
}

TEST_F(TweenEngineTest, KillRunsOnlyTheKillCallbackAndLeavesTheValue) {
    Tween tween =
        Linear(10.0f, 1.0f).OnComplete([this] { Note("complete"); }).OnKill([this] { Note("kill"); });
    Frames(30);
    tween.Kill();
    Frames(60);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    EXPECT_EQ(journal, (std::vector<std::string>{"kill"}));
}

TEST_F(TweenEngineTest, KillWithCompleteJumpsToTheEndFirst) {
    Tween tween =
        Linear(10.0f, 1.0f).OnComplete([this] { Note("complete"); }).OnKill([this] { Note("kill"); });
    Frames(10);
    // No frame follows: the jump to the end value, the completion and the kill all happen inside
    // this call, in that order.
    tween.Kill(true);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenEngineTest, CompleteBeforeTheStartReadsTheStartValueAndEnds) {
    value = 2.0f;
    Tween tween = Linear(10.0f, 1.0f).SetDelay(5.0f).OnComplete([this] { Note("complete"); });
    // Called before any step and within the delay, yet the tween ends here and does not wait for
    // either.
    tween.Complete();
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(journal, (std::vector<std::string>{"complete"}));
}

TEST_F(TweenEngineTest, KillTargetKillsTheTargetsTweensWithTheirKillCallbacks) {
    // These ints serve only as distinct addresses to use as targets; their values are never read.
    int a = 0;
    int b = 0;
    float other = 0.0f;
    Linear(10.0f, 1.0f).SetTarget(&a).OnKill([this] { Note("kill 1"); });
    Linear(10.0f, 1.0f).SetTarget(&a).SetDelay(1.0f).OnKill([this] { Note("kill 2"); });
    tweens.To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetTarget(&b);
    Frames(6);
    // The second tween is still in its one-second delay after 6 frames, and is counted and killed
    // all the same.
    EXPECT_EQ(tweens.KillTarget(&a), 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"kill 1", "kill 2"}));
    EXPECT_FALSE(tweens.IsTweening(&a));
    EXPECT_TRUE(tweens.IsTweening(&b));
    const float before = other;
    Frames(6);
    EXPECT_GT(other, before);
    // A null target matches nothing, even though tweens are still alive.
    EXPECT_EQ(tweens.KillTarget(nullptr), 0);
}

// Kills by target follow SetTarget both ways and run in creation order; a kill callback may kill by
// target itself, and a tween it makes for the same target is not part of the running kill.
TEST_F(TweenEngineTest, KillTargetFollowsRetargetingAndCreationOrder) {
    int a = 0;
    int b = 0;
    int c = 0;
    float other = 0.0f;
    // The callback copies name, since the parameter may refer to a temporary string that is gone
    // when the tween is killed.
    const auto on = [&](const void* target, const std::string& name) {
        return tweens.To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f)
            .SetTarget(target)
            .OnKill([this, name] { Note("kill " + name); });
    };
    on(&b, "on b");
    Tween leaves = on(&a, "leaves");  // moved away from a below
    // This callback replaces the one set by the helper, so "kill second" appears once. It runs in
    // the middle of the kill of a: the nested kill of c reports at once, before "third", and
    // "late" is created for a but survives.
    on(&a, "second").OnKill([&] {
        Note("kill second");
        tweens.KillTarget(&c);
        on(&a, "late");
    });
    on(&c, "on c");
    on(&a, "third");
    tweens.NewSequence().AppendInterval(5.0f).SetTarget(&a).OnKill([this] { Note("kill sequence"); });
    // The last SetTarget wins, so this counts for a. It has no kill callback, so it adds to the
    // count but not to the journal.
    tweens.To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetTarget(&b).SetTarget(&a);
    leaves.SetTarget(&b);
    on(&b, "last").SetTarget(&a);
    Frames(2);

    // The five are "second", "third", the sequence, the unnamed tween and "last", which keeps its
    // place by creation although it joined a last.
    EXPECT_EQ(tweens.KillTarget(&a), 5);
    EXPECT_EQ(journal, (std::vector<std::string>{"kill second", "kill on c", "kill third", "kill sequence",
                                                 "kill last"}));
    EXPECT_TRUE(tweens.IsTweening(&a));  // the late one
    EXPECT_TRUE(tweens.IsTweening(&b));
    EXPECT_FALSE(tweens.IsTweening(&c));
    EXPECT_TRUE(leaves.IsActive());
    // "on b" and "leaves", which was moved here from a.
    EXPECT_EQ(tweens.KillTarget(&b), 2);
}

TEST_F(TweenEngineTest, KillTargetWithCompleteFinishesThem) {
    int target = 0;
    Linear(10.0f, 1.0f).SetTarget(&target).OnComplete([this] { Note("complete"); }).OnKill([this] {
        Note("kill");
    });
    Frames(3);
    tweens.KillTarget(&target, true);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenEngineTest, ForgetTargetDropsTweensWithoutCallbacks) {
    int target = 0;
    Tween tween =
        Linear(10.0f, 1.0f).SetTarget(&target).OnComplete([this] { Note("complete"); }).OnKill([this] {
            Note("kill");
        });
    Frames(3);
    const float before = value;
    // Unlike KillTarget this runs not even the kill callback, and the value stays where the last
    // step left it.
    tweens.ForgetTarget(&target);
    Frames(60);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(value, before);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenEngineTest, HandlesStaySafeAfterTheirTweenDied) {
    Tween dead = Linear(1.0f, 0.1f);
    Frames(10);
    ASSERT_FALSE(dead.IsActive());
    // Its slot is free again; the next tween takes it.
    Tween fresh = Linear(5.0f, 1.0f);
    dead.Kill();
    dead.Pause();
    dead.Complete();
    // Setters on a dead handle still return a handle, so chains work but change nothing. Had the
    // three loops reached the new tween, it would be early in its second loop after 70 frames
    // instead of resting on 5.
    dead.SetLoops(3).SetEase(Ease::InQuad).OnKill([this] { Note("stale"); });
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    Frames(70);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_TRUE(journal.empty());
    // A handle made without a tween takes commands in the same way, as no-ops.
    Tween none;
    none.Kill(true);
    none.Restart();
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenEngineTest, PauseHoldsAndPlayGoesOn) {
    Tween tween = Linear(10.0f, 1.0f);
    Frames(15);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    // Paused frames do not count as play time: 15 frames before and 15 after the pause add up to
    // half the tween.
    Frames(30);
    EXPECT_NEAR(value, 2.5f, 1e-3f);
    tween.Play();
    Frames(15);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
}

TEST_F(TweenEngineTest, RestartReplaysFromTheStartValue) {
    int completions = 0;
    value = 1.0f;
    // With auto-kill off the finished tween stays active but not playing, which is what lets
    // Restart find it again.
    Tween tween = Linear(3.0f, 1.0f).SetAutoKill(false).OnComplete([&] { ++completions; });
    Frames(61);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_TRUE(tween.IsActive());  // kept: not auto-killed
    EXPECT_FALSE(tween.IsPlaying());
    tween.Restart();
    // Restart writes the start value back at once, before the next frame.
    EXPECT_FLOAT_EQ(value, 1.0f);
    Frames(30);
    EXPECT_NEAR(value, 2.0f, 1e-3f);
    Frames(31);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenEngineTest, UnscaledTweensIgnoreTheTimeScale) {
    float unscaled = 0.0f;
    Linear(1.0f, 1.0f);
    tweens.To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    scene.Time().SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(value, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-3f);
}

TEST_F(TweenEngineTest, FullPoolGrowsWithOneWarning) {
    std::vector<std::string> warnings;
    // The sink is global and refers to a local vector, so it is put back before the first ASSERT,
    // which could leave the test early. Lines are copied, as a string_view does not own its text.
    auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
    });
    tweens.SetCapacity(4, 2);  // below the default: no change
    EXPECT_EQ(tweens.TweenCapacity(), engine::TweenEngine::kDefaultTweenCapacity);
    const int capacity = tweens.TweenCapacity();
    // Sized up front, because the tweens hold references to the elements and a reallocation would
    // leave them dangling. The one element beyond capacity is what forces the pool to grow.
    std::vector<float> values(static_cast<std::size_t>(capacity) + 1, 0.0f);
    for (float& v : values) {
        tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.5f);
    }
    for (int i = 0; i < engine::TweenEngine::kDefaultSequenceCapacity + 1; ++i)
        tweens.NewSequence();
    engine::Log::SetSink(previous);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("tweens"), std::string::npos);
    EXPECT_NE(warnings[1].find("sequences"), std::string::npos);
    EXPECT_GT(tweens.TweenCapacity(), capacity);
    Frames(31);
    // Tweens made before the pool grew must reach their end just like the one that made it grow.
    for (float v : values)
        EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST_F(TweenEngineTest, SetCapacitySizesThePoolsOnce) {
    tweens.SetCapacity(2500, 100);
    EXPECT_EQ(tweens.TweenCapacity(), 2500);
    EXPECT_EQ(tweens.SequenceCapacity(), 100);
}

TEST_F(TweenEngineTest, TweensMadeDuringTheStepWaitForTheNextOne) {
    float second = 0.0f;
    bool made = false;
    Linear(1.0f, 0.5f).OnComplete([&] {
        tweens.To([&] { return second; }, [&](float v) { second = v; }, 60.0f, 1.0f).SetEase(Ease::Linear);
        made = true;
    });
    // Stops on the very frame that completes the tween, whichever side of frame 30 rounding puts
    // it, so the next check sees the same step in which the new tween was made.
    for (int frame = 0; frame < 40 && !made; ++frame)
        Frames(1);
    ASSERT_TRUE(made);
    EXPECT_EQ(second, 0.0f);
    Frames(1);
    // One frame of a 60-unit, one-second tween is 1; a tween that had also played in the step that
    // made it would be at 2.
    EXPECT_NEAR(second, 1.0f, 1e-3f);
}

TEST_F(TweenEngineTest, ATweenMayKillItselfFromItsOwnCallback) {
    // Declared before the chain so that the callback can capture it by reference; it is assigned
    // before the first frame runs the callback.
    Tween tween;
    int updates = 0;
    tween = Linear(10.0f, 1.0f)
                .OnUpdate([&] {
                    if (++updates == 3) tween.Kill();
                })
                .OnKill([this] { Note("kill"); });
    Frames(10);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(journal, (std::vector<std::string>{"kill"}));
}

TEST_F(TweenEngineTest, ZeroLengthTweensEndOnTheirFirstStep) {
    float looped = 0.0f;
    Linear(4.0f, 0.0f).OnComplete([this] { Note("complete"); });
    // Endless loops of no length would never use up a step's time, so this tween ends after its
    // first step, on its end value, despite the -1.
    Tween endless = tweens.To([&] { return looped; }, [&](float v) { looped = v; }, 2.0f, 0.0f).SetLoops(-1);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_FLOAT_EQ(looped, 2.0f);
    EXPECT_FALSE(endless.IsActive());
    EXPECT_EQ(journal, (std::vector<std::string>{"complete"}));
}

TEST_F(TweenEngineTest, IntegerTweensRoundHalfToEven) {
    int count = 0;
    tweens.ToInt([&] { return count; }, [&](int v) { count = v; }, 5, 1.0f).SetEase(Ease::Linear);
    int other = 0;
    tweens.ToInt([&] { return other; }, [&](int v) { other = v; }, 7, 1.0f).SetEase(Ease::Linear);
    // A step of 0.5 is exact in binary, so both tweens land exactly on a half. Rounding halves up
    // would turn 2.5 into 3, and cutting off the fraction would turn 3.5 into 3; the pair rules
    // out both.
    scene.Step(0.5f);
    EXPECT_EQ(count, 2);  // 2.5
    EXPECT_EQ(other, 4);  // 3.5
    scene.Step(0.5f);
    EXPECT_EQ(count, 5);
}

TEST_F(TweenEngineTest, MissingGetterOrSetterIsRefused) {
    int errors = 0;
    auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view) {
        if (level == engine::LogLevel::Error) ++errors;
    });
    // An empty std::function would throw when called, so the tween is turned down at creation: one
    // error is logged and the returned handle is inactive.
    Tween tween = tweens.To(
        std::function<float()>(), [](float) {}, 1.0f, 1.0f);
    engine::Log::SetSink(previous);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(errors, 1);
}

}  // namespace
