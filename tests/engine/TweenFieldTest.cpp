#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;

class TweenFieldTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene.Step(engine::Clock::kFixedStep);
    }

    engine::Scene scene;
    engine::TweenEngine& tweens = scene.Tweens();
};

// A field tween plays what a getter/setter tween of the same field plays, from the value the field holds
// when it starts, whether its steps are short (left alone) or full (reached every frame), loop ends and a
// delay included.
TEST_F(TweenFieldTest, PlaysWhatAGetterAndSetterPlay) {
    struct Case {
        LoopType type;
        int loops;
        Ease ease;
        float delay;
    };
    const Case cases[] = {
        {LoopType::Yoyo, -1, Ease::OutQuad, 0.0f},
        {LoopType::Restart, 5, Ease::Linear, 0.2f},
        {LoopType::Incremental, 4, Ease::OutBack, 0.0f},
        {LoopType::Yoyo, 3, Ease::InOutSine, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " loops " << c.loops);
        float bySetter = 1.5f;
        float alone = 1.5f;
        float reached = 1.5f;
        auto shape = [&](Tween tween) {
            return tween.SetEase(c.ease).SetLoops(c.loops, c.type).SetDelay(c.delay);
        };
        shape(tweens.To([&] { return bySetter; }, [&](float x) { bySetter = x; }, 3.0f, 0.37f));
        shape(tweens.To(alone, 3.0f, 0.37f));
        Tween touched = shape(tweens.To(reached, 3.0f, 0.37f));
        for (int frame = 0; frame < 200; ++frame) {
            if (frame == 3) bySetter = alone = reached = 2.0f;  // before the delay ends: the start
            touched.SetEase(c.ease);                            // a command that changes nothing
            Frames(1);
            ASSERT_EQ(alone, bySetter) << "frame " << frame;
            ASSERT_EQ(reached, bySetter) << "frame " << frame;
        }
        EXPECT_NE(alone, 2.0f);
        tweens.KillAll();
    }
}

// The update callback of a field tween sees the value of its step, in the field.
TEST_F(TweenFieldTest, UpdateCallbacksSeeTheNewValue) {
    float field = 0.0f;
    std::vector<float> seen;
    tweens.To(field, 1.0f, 0.5f).SetEase(Ease::Linear).OnUpdate([&] { seen.push_back(field); });
    Frames(40);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_GT(seen[1], seen[0]);
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(field, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

// A field tween ends with its owner: killed or forgotten by the owner's address it stops writing, and
// only the owner's tweens stop; a kill with complete lands on the end value.
TEST_F(TweenFieldTest, EndsWithItsOwner) {
    enum class End { Kill, KillComplete, Forget };
    struct Case {
        End end;
        float expected;  // the owner's field after the end and more frames
    };
    const Case cases[] = {{End::Kill, -1.0f}, {End::KillComplete, 5.0f}, {End::Forget, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.end));
        struct Owner {
            float value = 0.0f;
        } owner, other;
        tweens.To(owner.value, 5.0f, 1.0f).SetTarget(&owner).SetLoops(3, LoopType::Yoyo);
        tweens.To(other.value, 5.0f, 1.0f).SetTarget(&other).SetLoops(3, LoopType::Yoyo);
        Frames(5);
        switch (c.end) {
            case End::Kill:
                EXPECT_EQ(tweens.KillTarget(&owner), 1);
                break;
            case End::KillComplete:  // three yoyo loops end forwards, on the end value
                EXPECT_EQ(tweens.KillTarget(&owner, true), 1);
                break;
            case End::Forget:
                tweens.ForgetTarget(&owner);
                break;
        }
        EXPECT_FALSE(tweens.IsTweening(&owner));
        if (c.end != End::KillComplete) owner.value = -1.0f;
        const float otherBefore = other.value;
        Frames(5);
        EXPECT_EQ(owner.value, c.expected);
        EXPECT_NE(other.value, otherBefore);
        tweens.KillAll();
    }
}

// Inside a sequence a field tween plays in its place on the timeline.
TEST_F(TweenFieldTest, PlaysInsideASequence) {
    float field = 0.0f;
    engine::Sequence sequence = tweens.NewSequence();
    sequence.AppendInterval(0.5f).Append(tweens.To(field, 2.0f, 0.5f).SetEase(Ease::Linear));
    Frames(15);  // 0.25 s: in the interval
    EXPECT_EQ(field, 0.0f);
    Frames(30);  // 0.75 s: half way through the tween
    EXPECT_NEAR(field, 1.0f, 0.05f);
    Frames(30);
    EXPECT_EQ(field, 2.0f);
}

}  // namespace
