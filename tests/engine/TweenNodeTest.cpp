/*
 * Drives tweens that move, turn, scale, jump, shake and punch scene nodes, and compares the
 * transforms they write with values worked out by hand. The tests start a tween through the
 * scene's tween engine, step the scene a counted number of fixed frames and then read the node
 * back. Nothing moves between those steps, so a frame count is an exact point in tween time.
 * Callbacks report through a shared journal of strings, which shows both what ran and how often.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::RotateMode;

class TweenNodeTest : public ::testing::Test {
protected:
    // Sixty frames make one second of scene time. Tests that check an end state run one frame more
    // than the duration needs, such as 31 for 0.5 s, so that rounding in the summed steps cannot
    // leave the tween just short of its end.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene.Step(engine::Clock::kFixedStep);
    }
    static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    // Declared before the scene because members are destroyed in reverse order: callbacks held by
    // tweens capture the fixture and write here, so the journal has to outlive the scene. The
    // references below need the scene built first.
    std::vector<std::string> journal;
    engine::Scene scene;
    engine::TweenEngine& tweens = scene.Tweens();
    engine::Node& parent = scene.CreateNode("parent");
    engine::Node& node = scene.CreateNode("node", &parent);
};

TEST_F(TweenNodeTest, MoveReachesTheWorldPointUnderAMovedParent) {
    parent.SetPosition({5.0f, 0.0f, 0.0f});
    tweens.Move(node, {10.0f, 2.0f, 0.0f}, 0.5f);
    Frames(31);
    ExpectNear(node.Position(), {10.0f, 2.0f, 0.0f});
    // The goal is a world point: with the parent at x = 5, world x = 10 has to come out as local x
    // = 5.
    ExpectNear(node.LocalPosition(), {5.0f, 2.0f, 0.0f});
}

TEST_F(TweenNodeTest, SingleAxisMovesLeaveTheOtherAxesToOthers) {
    tweens.LocalMoveY(node, 4.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    // The y is read back, so only x and z are disturbed halfway. A tween that wrote the whole
    // vector would put both back to 0, and the last check would fail.
    node.SetLocalPosition({3.0f, node.LocalPosition().y, 7.0f});  // walking meanwhile
    Frames(31);
    ExpectNear(node.LocalPosition(), {3.0f, 4.0f, 7.0f});
}

TEST_F(TweenNodeTest, FastRotationTakesTheShortWayAndBeyond360TheWholeWay) {
    struct Case {
        RotateMode mode;
        float halfwayDegrees;
    };
    // From 0 to 270 degrees the short way is 90 degrees backwards, so halfway is -45; the whole
    // way is at 135 by then. Both end facing -x, so only the halfway check tells the modes apart.
    for (const Case c : {Case{RotateMode::Fast, -45.0f}, Case{RotateMode::FastBeyond360, 135.0f}}) {
        // The first case leaves the node at its goal, so the second needs the start rotation back.
        node.SetLocalRotation(glm::quat(1, 0, 0, 0));
        tweens.LocalRotate(node, {0.0f, 270.0f, 0.0f}, 1.0f, c.mode).SetEase(Ease::Linear);
        Frames(30);
        const float radians = glm::radians(c.halfwayDegrees);
        ExpectNear(node.Forward(), {std::sin(radians), 0.0f, std::cos(radians)});
        Frames(31);
        ExpectNear(node.Forward(), {-1.0f, 0.0f, 0.0f});
    }
}

TEST_F(TweenNodeTest, EndlessIncrementalSpinKeepsTurning) {
    // The torch throw: a quarter turn about x every 0.3 s, for ever.
    tweens.LocalRotate(node, {90.0f, 0.0f, 0.0f}, 0.3f, RotateMode::FastBeyond360)
        .SetLoops(-1, LoopType::Incremental)
        .SetEase(Ease::Linear);
    Frames(45);  // 0.75 s: 2.5 quarter turns
    // Each loop starts from where the last one ended: two full turns of 90 plus half of a third
    // give 225 degrees. Plain restarts would stand at 45 here.
    const float radians = glm::radians(225.0f);
    const glm::vec3 expected = glm::angleAxis(radians, glm::vec3(1, 0, 0)) * glm::vec3(0, 0, 1);
    ExpectNear(node.Forward(), expected);
}

TEST_F(TweenNodeTest, QuaternionAndLookAtRotationsEndFacingTheirGoal) {
    tweens.RotateQuaternion(node, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)), 0.5f);
    Frames(31);
    ExpectNear(node.Forward(), {1.0f, 0.0f, 0.0f});
    // The look-at goal is a world point, so the position is pinned to make the expected direction
    // exactly -z. The turn starts from +x, where the first tween left the node.
    node.SetPosition({0.0f, 0.0f, 0.0f});
    tweens.LookAt(node, {0.0f, 0.0f, -10.0f}, 0.5f);
    Frames(31);
    ExpectNear(node.Forward(), {0.0f, 0.0f, -1.0f});
}

TEST_F(TweenNodeTest, ScaleTweensTheLocalScale) {
    tweens.Scale(node, 2.0f, 0.5f);
    Frames(31);
    ExpectNear(node.LocalScale(), {2.0f, 2.0f, 2.0f});
}

TEST_F(TweenNodeTest, JumpHopsWhileGoingToTheEnd) {
    struct Case {
        int jumps;
        float seconds;
        glm::vec3 expected;
    };
    // The height is 2 * 4p(1 - p), with p the progress within the current hop, while x runs evenly
    // from 0 to 4. At p = 0.25 that is 2 * 0.75 = 1.5; with two hops, 0.25 s is already p = 0.5 of
    // the first one.
    const Case cases[] = {
        {1, 0.5f, {2.0f, 2.0f, 0.0f}},   // top of the one hop
        {1, 0.25f, {1.0f, 1.5f, 0.0f}},  // 4 p (1 - p) at p = 0.25
        {2, 0.25f, {1.0f, 2.0f, 0.0f}},  // top of the first of two hops
        {2, 0.5f, {2.0f, 0.0f, 0.0f}},   // between the hops
        {2, 1.1f, {4.0f, 0.0f, 0.0f}},   // landed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.jumps << " jumps at " << c.seconds);
        node.SetPosition({0.0f, 0.0f, 0.0f});
        tweens.Jump(node, {4.0f, 0.0f, 0.0f}, 2.0f, c.jumps, 1.0f).SetEase(Ease::Linear);
        // Adding a half before the cut rounds to the nearest frame: 1.1 s gives 66 even if the
        // float product falls slightly below it.
        Frames(static_cast<int>(c.seconds * 60.0f + 0.5f));
        ExpectNear(node.Position(), c.expected);
        // Most cases stop before the landing, and a tween left running would go on writing the
        // position during the next case.
        tweens.KillAll();
    }
}

// A node tween left alone takes the engine's short steps; one given a command every frame takes the full
// path. Both write the same transforms, to the last bit, for every kind of node tween and loop.
TEST_F(TweenNodeTest, ANodeTweenLeftAloneWritesWhatOneReachedEveryFrameWrites) {
    using engine::Node;
    using engine::Tween;
    struct Case {
        const char* name;
        Ease ease;
        // Lambdas without captures convert to a plain function pointer. Each maker is called twice
        // per case, so both nodes get tweens with the same settings.
        Tween (*make)(engine::TweenEngine&, Node&);
    };
    const Case cases[] = {
        {"move, yoyo", Ease::InOutSine,
         [](engine::TweenEngine& t, Node& n) { return t.Move(n, {3, 1, -2}, 0.7f).SetLoops(-1, LoopType::Yoyo); }},
        {"flash move", Ease::Flash,
         [](engine::TweenEngine& t, Node& n) { return t.Move(n, {5, 0, 5}, 1.3f).SetLoops(-1, LoopType::Yoyo); }},
        {"local move on one axis, restarts", Ease::OutBack,
         [](engine::TweenEngine& t, Node& n) { return t.LocalMoveX(n, 2.0f, 0.45f).SetLoops(5); }},
        {"scale, yoyo", Ease::InQuad,
         [](engine::TweenEngine& t, Node& n) { return t.Scale(n, 1.5f, 0.6f).SetLoops(-1, LoopType::Yoyo); }},
        {"incremental spin", Ease::Linear,
         [](engine::TweenEngine& t, Node& n) {
             return t.LocalRotate(n, {90, 0, 0}, 0.3f, RotateMode::FastBeyond360).SetLoops(-1, LoopType::Incremental);
         }},
        {"world turn on two axes, yoyo", Ease::OutQuad,
         [](engine::TweenEngine& t, Node& n) { return t.Rotate(n, {0, 200, 30}, 0.5f).SetLoops(7, LoopType::Yoyo); }},
        {"jump, yoyo", Ease::Linear,
         [](engine::TweenEngine& t, Node& n) { return t.Jump(n, {4, 0, 1}, 1.5f, 2, 0.8f).SetLoops(-1, LoopType::Yoyo); }},
        {"punch scale, restarts", Ease::OutQuad,
         [](engine::TweenEngine& t, Node& n) { return t.PunchScale(n, {0.5f, 0.5f, 0.5f}, 0.4f).SetLoops(-1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node& alone = scene.CreateNode("alone", &parent);
        Node& reached = scene.CreateNode("reached", &parent);
        c.make(tweens, alone).SetEase(c.ease);
        Tween touched = c.make(tweens, reached).SetEase(c.ease);
        // 300 frames are 5 s of steps, or 2.5 s at half speed. That is longer than the slowest
        // single pass, 1.3 s, so every case crosses at least one loop boundary.
        scene.Time().SetTimeScale(0.5f);
        for (int frame = 0; frame < 300; ++frame) {
            touched.SetEase(c.ease);  // a command that changes nothing
            Frames(1);
            // Exact equality is intended, as a tolerance would hide small drift between the two
            // paths. The assert ends the test at the first frame that differs, which is the one
            // worth looking at.
            ASSERT_EQ(alone.LocalPosition(), reached.LocalPosition()) << "frame " << frame;
            ASSERT_EQ(alone.LocalRotation(), reached.LocalRotation()) << "frame " << frame;
            ASSERT_EQ(alone.LocalScale(), reached.LocalScale()) << "frame " << frame;
        }
        scene.Time().SetTimeScale(1.0f);
        // Endless loops would otherwise keep running on this case's nodes through all later cases.
        tweens.KillAll();
    }
}

TEST_F(TweenNodeTest, ShakeWobblesWithinItsStrengthFadesAndEndsAtTheStart) {
    node.SetLocalPosition({1.0f, 1.0f, 1.0f});
    tweens.ShakePosition(node, 1.0f, 0.5f, 10, 90.0f, true).OnComplete([this] { journal.push_back("done"); });
    float earlyMax = 0.0f;
    float lateMax = 0.0f;
    for (int frame = 1; frame <= 60; ++frame) {
        Frames(1);
        const float offset = glm::length(node.LocalPosition() - glm::vec3(1.0f));
        EXPECT_LE(offset, 0.5f + 1e-4f);
        // The first third of the shake is compared with its last quarter. The lower bound on the
        // early peak matters too, since a node that never moved would pass the strength limit on
        // every frame.
        if (frame <= 20) earlyMax = std::max(earlyMax, offset);
        if (frame >= 45) lateMax = std::max(lateMax, offset);
    }
    // Frame 61 takes the one-second shake past its end, so the node must be back at its start and
    // the journal must hold exactly one entry.
    Frames(1);
    EXPECT_GT(earlyMax, 0.3f);
    EXPECT_LT(lateMax, earlyMax * 0.6f);
    ExpectNear(node.LocalPosition(), {1.0f, 1.0f, 1.0f}, 1e-5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"done"}));
}

TEST_F(TweenNodeTest, RotationShakeLoopsUntilStoppedAndTheStopResets) {
    // The back-pack wobble: endless yo-yo shake, reset when its tweens are stopped.
    tweens.ShakeRotation(node, 0.6f, 90.0f).SetLoops(-1, LoopType::Yoyo).OnKill([this] {
        node.SetLocalRotation(glm::quat(1, 0, 0, 0));
    });
    Frames(100);
    // Shows that the node really is turned away in the third 0.6 s pass; without this, the check
    // after the kill could pass with no reset at all.
    EXPECT_GT(glm::length(node.Forward() - glm::vec3(0, 0, 1)), 1e-3f);
    // No frame is stepped after the kill, so the kill callback has to run inside this call for the
    // next check to hold.
    EXPECT_EQ(tweens.KillTarget(&node), 1);
    ExpectNear(node.Forward(), {0.0f, 0.0f, 1.0f}, 1e-6f);
}

TEST_F(TweenNodeTest, PunchOvershootsThenSettlesBack) {
    tweens.PunchScale(node, {0.5f, 0.5f, 0.5f}, 1.0f, 4).SetEase(Ease::Linear);
    // Four swings in 1 s last 15 frames each.
    Frames(15);  // the end of the first of four swings: the full punch
    ExpectNear(node.LocalScale(), {1.5f, 1.5f, 1.5f});
    Frames(15);  // the second swing goes back past the start, less far
    EXPECT_LT(node.LocalScale().x, 1.0f);
    // The second swing stays less than 0.5 below the start, so it is weaker than the first.
    EXPECT_GT(node.LocalScale().x, 0.5f);
    Frames(31);
    ExpectNear(node.LocalScale(), {1.0f, 1.0f, 1.0f}, 1e-5f);
}

TEST_F(TweenNodeTest, NodeTweensTargetTheirNode) {
    engine::Node& other = scene.CreateNode("other");
    tweens.Move(node, {1, 0, 0}, 1.0f);
    tweens.Scale(node, 2.0f, 1.0f);
    tweens.Move(other, {1, 0, 0}, 1.0f);
    // The count covers both kinds of tween on this node, while the tween on the other node has to
    // survive.
    EXPECT_EQ(tweens.KillTarget(&node), 2);
    EXPECT_TRUE(tweens.IsTweening(&other));
}

TEST_F(TweenNodeTest, DestroyingTheNodeDropsItsTweensSilently) {
    engine::Node& doomed = scene.CreateNode("doomed");
    tweens.Move(doomed, {5, 0, 0}, 1.0f).OnKill([this] { journal.push_back("kill"); }).OnComplete([this] {
        journal.push_back("complete");
    });
    Frames(5);
    scene.Destroy(doomed);
    // Five frames ran before and 70 follow, well past the 60 the move needs, so a completion would
    // have shown up. Unlike an explicit kill, destroying the node runs neither callback.
    Frames(70);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
