/*
 * Tests sequences, which place tweens, intervals and callbacks on one timeline and play them as a
 * unit. A sequence is filled first through Append, Join, Insert and their relatives; its first
 * step, or being nested in another sequence, closes it to additions. From then on the outermost
 * sequence drives its children: loops, kills, completion and restarts go through it, and commands
 * sent straight to a child are refused with a warning.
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
using engine::Sequence;
using engine::Tween;

class TweenSequenceTest : public ::testing::Test {
protected:
    // The accessors hold a reference to the float, so a target has to outlive its tween; the tests
    // pass the fixture's a and b.
    Tween Linear(float& target, float end, float duration) {
        Tween tween =
            tweens.To([&target] { return target; }, [&target](float v) { target = v; }, end, duration);
        return tween.SetEase(Ease::Linear);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene.Step(engine::Clock::kFixedStep);
    }

    std::vector<std::string> journal;
    engine::Scene scene;
    engine::TweenEngine& tweens = scene.Tweens();
    float a = 0.0f;
    float b = 0.0f;
};

TEST_F(TweenSequenceTest, AppendJoinInsertAndIntervalsPlaceTweensOnOneTimeline) {
    struct Case {
        const char* layout;
        float seconds;
        float expectedA;
        float expectedB;
    };
    // Each layout holds A (0 → 10 in 1 s) and B (0 → 10 in 1 s).
    const Case cases[] = {
        {"append", 0.5f, 5.0f, 0.0f},   {"append", 1.5f, 10.0f, 5.0f},    {"join", 0.5f, 5.0f, 5.0f},
        {"insert", 0.75f, 7.5f, 2.5f},  {"interval", 1.25f, 10.0f, 0.0f}, {"interval", 2.0f, 10.0f, 5.0f},
        {"prepend", 0.25f, 0.0f, 0.0f}, {"prepend", 1.0f, 5.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout << " at " << c.seconds);
        // Resets both values before the new tweens read their start; the KillAll at the end of the
        // pass keeps the old ones from writing again.
        a = b = 0.0f;
        Sequence sequence = tweens.NewSequence();
        const std::string layout = c.layout;
        if (layout == "append") sequence.Append(Linear(a, 10, 1)).Append(Linear(b, 10, 1));
        if (layout == "join") sequence.Append(Linear(a, 10, 1)).Join(Linear(b, 10, 1));
        if (layout == "insert") sequence.Append(Linear(a, 10, 1)).Insert(0.5f, Linear(b, 10, 1));
        if (layout == "interval")
            sequence.Append(Linear(a, 10, 1)).AppendInterval(0.5f).Append(Linear(b, 10, 1));
        if (layout == "prepend")
            sequence.Append(Linear(a, 10, 1)).Append(Linear(b, 10, 1)).PrependInterval(0.5f);
        Frames(static_cast<int>(c.seconds * 60.0f + 0.5f));
        EXPECT_NEAR(a, c.expectedA, 1e-3f);
        EXPECT_NEAR(b, c.expectedB, 1e-3f);
        tweens.KillAll();
    }
}

TEST_F(TweenSequenceTest, DurationCoversEverythingAndTheDelayOfANestedTweenMovesItLater) {
    Sequence sequence = tweens.NewSequence();
    sequence.Append(Linear(a, 10, 1)).Append(Linear(b, 10, 1).SetDelay(0.5f));
    // One second for A, the half second of delay, then one second for B. B therefore starts to
    // move at 1.5 s, which is frame 90.
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
    Frames(90);
    EXPECT_NEAR(b, 0.0f, 1e-3f);
    Frames(30);
    EXPECT_NEAR(b, 5.0f, 1e-3f);
}

TEST_F(TweenSequenceTest, ALaterTweenOnTheSameValueStartsWhereTheEarlierEnded) {
    // The top bar: to -50 in 0.4 s, then to -52 in 0.15 s.
    a = 200.0f;
    // The second tween has to read its start when its turn comes. Read at creation, it would be
    // 200, and the bar would jump back before moving to -52.
    tweens.NewSequence().Append(Linear(a, -50.0f, 0.4f)).Append(Linear(a, -52.0f, 0.15f));
    Frames(24);
    EXPECT_NEAR(a, -50.0f, 1e-2f);
    Frames(5);
    EXPECT_LT(a, -50.0f);
    EXPECT_GT(a, -52.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(a, -52.0f);
}

TEST_F(TweenSequenceTest, CallbacksRunOnceInTimelineOrder) {
    Sequence sequence = tweens.NewSequence();
    sequence.AppendCallback([this] { journal.push_back("start"); })
        .Append(Linear(a, 1, 0.5f).OnComplete([this] { journal.push_back("a done"); }))
        .AppendCallback([this] { journal.push_back("after a"); })
        .InsertCallback(0.25f, [this] { journal.push_back("quarter"); })
        .OnComplete([this] { journal.push_back("complete"); })
        .OnKill([this] { journal.push_back("kill"); });
    // 16 frames are about 0.27 s, just past the callback inserted at 0.25 s. That one was added
    // last but runs by its place on the timeline.
    Frames(16);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "quarter"}));
    Frames(30);
    // "a done" and "after a" both fall at 0.5 s; the tween's own callback comes before the one
    // appended behind it.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"start", "quarter", "a done", "after a", "complete", "kill"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    Sequence sequence = tweens.NewSequence();
    sequence.Append(Linear(a, 10, 1)).Append(Linear(b, 10, 1)).AppendCallback([this] {
        journal.push_back("end");
    });
    sequence.SetLoops(2, LoopType::Yoyo);
    // The timeline is 2 s long, so 2.5 s is 0.5 s into the way back, at position 1.5 s, where B is
    // halfway and A is complete.
    Frames(150);  // 2.5 s: back through B, halfway
    EXPECT_NEAR(a, 10.0f, 1e-3f);
    EXPECT_NEAR(b, 5.0f, 1e-3f);
    Frames(60);  // 3.5 s: back through A
    EXPECT_NEAR(a, 5.0f, 1e-3f);
    EXPECT_NEAR(b, 0.0f, 1e-3f);
    Frames(31);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
    // The callback sits at the very end of the timeline, where the loop turns round, and the way
    // back does not run it a second time.
    EXPECT_EQ(journal, (std::vector<std::string>{"end"}));  // reached once going forward
}

TEST_F(TweenSequenceTest, RestartLoopsRewindAndRunTheirCallbacksEachTime) {
    Sequence sequence = tweens.NewSequence();
    sequence.AppendCallback([this] { journal.push_back("begin"); })
        .Append(Linear(a, 10, 1))
        .Append(Linear(b, 10, 1));
    sequence.SetLoops(3, LoopType::Restart);
    // Half a second into the second loop: A plays from 0 again, and B has been rewound to 0
    // although its own turn has not come yet.
    Frames(150);  // 2.5 s: second loop, into A again
    EXPECT_NEAR(a, 5.0f, 1e-3f);
    EXPECT_NEAR(b, 0.0f, 1e-3f);
    EXPECT_EQ(journal, (std::vector<std::string>{"begin", "begin"}));
    Frames(220);
    EXPECT_FLOAT_EQ(a, 10.0f);
    EXPECT_FLOAT_EQ(b, 10.0f);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(TweenSequenceTest, KillingTheSequenceKillsItsTweensWithTheirKillCallbacks) {
    Tween first = Linear(a, 10, 1).OnKill([this] { journal.push_back("a"); });
    Tween second = Linear(b, 10, 1).OnKill([this] { journal.push_back("b"); });
    int target = 0;
    Sequence sequence = tweens.NewSequence();
    sequence.Append(first).Append(second).SetTarget(&target).OnKill(
        [this] { journal.push_back("sequence"); });
    EXPECT_TRUE(first.IsNested());
    Frames(10);
    // The count is 1 because the two children go with their sequence and are not counted
    // themselves. Their kill callbacks run before that of the sequence.
    EXPECT_EQ(tweens.KillTarget(&target), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "sequence"}));
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, NestedTweensTakeNoCommandsAndAreNotKilledByTheirTarget) {
    int target = 0;
    Tween nested = Linear(a, 10, 1).SetTarget(&target);
    Sequence sequence = tweens.NewSequence();
    sequence.Append(nested);
    int warnings = 0;
    auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view) {
        if (level == engine::LogLevel::Warning) ++warnings;
    });
    nested.Kill();
    nested.Pause();
    nested.SetLoops(4);
    // KillTarget passes over the nested tween without a warning, so the three warnings come from
    // the three direct commands above.
    EXPECT_EQ(tweens.KillTarget(&target), 0);
    engine::Log::SetSink(previous);
    EXPECT_EQ(warnings, 3);
    Frames(30);
    EXPECT_NEAR(a, 5.0f, 1e-3f);
}

TEST_F(TweenSequenceTest, AStartedSequenceTakesNothingMore) {
    Sequence sequence = tweens.NewSequence();
    sequence.Append(Linear(a, 10, 1));
    // A single step is enough to start the sequence and close it to additions.
    Frames(1);
    std::vector<std::string> warnings;
    auto previous =
        engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { warnings.emplace_back(line); });
    Tween late = Linear(b, 10, 1);
    sequence.Append(late);
    sequence.AppendCallback([this] { journal.push_back("late"); });
    engine::Log::SetSink(previous);
    EXPECT_EQ(warnings.size(), 2u);
    // The refused tween is not lost: it stays a tween of its own and plays to the end, while the
    // refused callback never runs.
    EXPECT_FALSE(late.IsNested());
    Frames(70);
    EXPECT_FLOAT_EQ(b, 10.0f);  // it ran on its own
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenSequenceTest, SequencesNestAndEndlessNestedLoopsPlayOnce) {
    Sequence inner = tweens.NewSequence();
    // Endless loops would give the sequence no finite length, so inside it the tween counts as one
    // loop of 1 s. That makes the outer duration 1 + 1 = 2 s.
    inner.Append(Linear(a, 10, 1).SetLoops(-1));
    Sequence outer = tweens.NewSequence();
    outer.Append(inner).Append(Linear(b, 10, 1));
    int warnings = 0;
    auto previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view) { ++warnings; });
    inner.AppendInterval(5.0f);  // placed: its length is fixed
    engine::Log::SetSink(previous);
    EXPECT_EQ(warnings, 1);
    EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
    Frames(90);
    EXPECT_FLOAT_EQ(a, 10.0f);
    EXPECT_NEAR(b, 5.0f, 1e-3f);
}

TEST_F(TweenSequenceTest, DestroyedTargetInsideASequenceStopsOnlyThatTween) {
    engine::Node& doomed = scene.CreateNode("doomed");
    Sequence sequence = tweens.NewSequence();
    sequence.Append(tweens.Move(doomed, {5, 0, 0}, 1.0f)).Join(Linear(a, 10, 1));
    Frames(10);
    scene.Destroy(doomed);
    Frames(30);
    EXPECT_TRUE(sequence.IsActive());
    // 40 frames are two thirds of a second, so a is at 6.667: the joined tween went on undisturbed
    // after the node was destroyed.
    EXPECT_NEAR(a, 6.667f, 1e-2f);
    // 65 frames in total go past the 1 s timeline, which still ends normally without its other
    // tween.
    Frames(25);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequenceTest, CompleteAndRestartDriveTheWholeTimeline) {
    Sequence sequence = tweens.NewSequence();
    // Auto-kill has to be off, or Complete would end the sequence and leave Restart nothing to act
    // on.
    sequence.Append(Linear(a, 10, 1)).Append(Linear(b, 10, 1)).SetAutoKill(false);
    Frames(30);
    sequence.Complete();
    EXPECT_FLOAT_EQ(a, 10.0f);
    EXPECT_FLOAT_EQ(b, 10.0f);
    sequence.Restart();
    // Restart rewinds both children at once, without waiting for a step, including B, which was
    // completed before its turn.
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    Frames(90);
    EXPECT_FLOAT_EQ(a, 10.0f);
    EXPECT_NEAR(b, 5.0f, 1e-3f);
}

}  // namespace
