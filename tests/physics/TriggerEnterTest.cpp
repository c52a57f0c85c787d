/*
 * Builds small scenes of spheres, capsules and boxes, steps them by fixed frames and checks who
 * hears OnTriggerEnter. The fixture puts a recorder on the node of a shape it makes, so a test
 * moves, turns or disables shapes, runs frames and then reads the names each side has collected. A
 * table of shape pairs probes distances just inside and just outside contact. The other tests
 * cover shapes that are switched off, two shapes on one node, a handler that deactivates the other
 * side, and a scene with no physics world.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <ostream>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace {

using engine::Collider;
using engine::Node;

class EnterRecorder : public engine::Component {
public:
    // Names in delivery order. The tests do not clear it, so the counts they expect are running
    // totals.
    std::vector<std::string> entered;
    void OnTriggerEnter(Collider& other) override { entered.push_back(other.GetNode().Name()); }
};

class TriggerEnterTest : public ::testing::Test {
protected:
    engine::Scene scene;
    // Declared after scene because it is constructed from it; it is also destroyed first.
    engine::PhysicsWorld physics{scene};

    template <class Shape>
    Shape& Make(const std::string& name, const glm::vec3& at, bool trigger) {
        Node& node = scene.CreateNode(name);
        node.SetPosition(at);
        auto& shape = node.AddComponent<Shape>();
        shape.SetTrigger(trigger);
        node.AddComponent<EnterRecorder>();
        return shape;
    }
    static EnterRecorder& Recorder(Collider& c) { return *c.GetNode().GetComponent<EnterRecorder>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(engine::Clock::kFixedStep);
    }
};

TEST_F(TriggerEnterTest, EntersOncePerOverlapOnBothSidesAndAgainAfterSeparating) {
    auto& zone = Make<engine::SphereCollider>("zone", {0, 0, 0}, true);
    auto& body = Make<engine::CapsuleCollider>("body", {5, 0, 0}, false);
    Frames(2);
    EXPECT_TRUE(Recorder(zone).entered.empty());

    // Both radii are 0.5, so the shapes touch at a distance of 1.0 and overlap at 0.8. Five frames
    // of lasting overlap must still give one entry.
    body.GetNode().SetPosition({0.8f, 0, 0});
    Frames(5);
    EXPECT_EQ(Recorder(zone).entered, std::vector<std::string>{"body"});
    EXPECT_EQ(Recorder(body).entered, std::vector<std::string>{"zone"});

    // Two frames apart end the pair, so the return to the origin is a new overlap and brings each
    // total to 2.
    body.GetNode().SetPosition({3, 0, 0});
    Frames(2);
    body.GetNode().SetPosition({0, 0, 0});
    Frames(2);
    EXPECT_EQ(Recorder(zone).entered.size(), 2u);
    EXPECT_EQ(Recorder(body).entered.size(), 2u);
}

// One row of the table. The first shape stands unturned at the origin, the second at secondAt,
// turned by secondYaw degrees about Y. One flag serves both sides, since a pair is delivered to
// both or to neither.
struct PairCase {
    const char* name;
    engine::ShapeKind firstKind;
    bool firstTrigger;
    engine::ShapeKind secondKind;
    bool secondTrigger;
    glm::vec3 secondAt;
    float secondYaw;
    bool enters;
};

// Test names and failure messages show the case by its name.
void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds the row to the fixture, so each row runs in a scene and physics world of its own.
class PairTable : public TriggerEnterTest, public ::testing::WithParamInterface<PairCase> {
protected:
    Collider& MakeKind(engine::ShapeKind kind, const std::string& name, const glm::vec3& at, bool trigger) {
        switch (kind) {
            case engine::ShapeKind::Sphere:
                return Make<engine::SphereCollider>(name, at, trigger);  // radius 0.5
            case engine::ShapeKind::Capsule:
                return Make<engine::CapsuleCollider>(name, at, trigger);  // radius 0.5, height 2
            case engine::ShapeKind::Box: {
                auto& box = Make<engine::BoxCollider>(name, at, trigger);
                // Half extents of 2, 0.5 and 0.25. The distances in the table depend on them and
                // on the default radii.
                box.SetSize({4.0f, 1.0f, 0.5f});
                return box;
            }
        }
        // Reached only for a kind outside the three cases, so that every path returns a collider.
        return Make<engine::SphereCollider>(name, at, trigger);
    }
};

TEST_P(PairTable, EntersOnlyWhenShapesOverlapAndOneIsATrigger) {
    const PairCase& c = GetParam();
    Collider& first = MakeKind(c.firstKind, "first", {0, 0, 0}, c.firstTrigger);
    Collider& second = MakeKind(c.secondKind, "second", c.secondAt, c.secondTrigger);
    // Turned before the first step, so the overlap test already sees the final pose.
    second.GetNode().SetEulerAngles({0, c.secondYaw, 0});
    Frames(1);
    EXPECT_EQ(Recorder(first).entered.size(), c.enters ? 1u : 0u);
    EXPECT_EQ(Recorder(second).entered.size(), c.enters ? 1u : 0u);
}

using K = engine::ShapeKind;
INSTANTIATE_TEST_SUITE_P(
    Shapes, PairTable,
    ::testing::Values(
        PairCase{
            "SphereTriggerTouchesSolidSphere", K::Sphere, true, K::Sphere, false, {0.99f, 0, 0}, 0, true},
        PairCase{"SpheresJustApart", K::Sphere, true, K::Sphere, false, {1.01f, 0, 0}, 0, false},
        PairCase{"TwoSolidsNeverEnter", K::Sphere, false, K::Sphere, false, {0.5f, 0, 0}, 0, false},
        PairCase{"TwoTriggersEnter", K::Sphere, true, K::Sphere, true, {0.5f, 0, 0}, 0, true},
        PairCase{"SphereUnderCapsuleCap", K::Sphere, true, K::Capsule, false, {0, 1.45f, 0}, 0, true},
        PairCase{"SphereBelowCapsule", K::Sphere, true, K::Capsule, false, {0, 1.55f, 0}, 0, false},
        PairCase{"CapsuleBesideBoxEnd", K::Capsule, true, K::Box, false, {2.45f, 0, 0}, 0, true},
        PairCase{"CapsulePastBoxEnd", K::Capsule, true, K::Box, false, {2.55f, 0, 0}, 0, false},
        PairCase{"TurnedBoxReachesSphere", K::Sphere, true, K::Box, false, {0.6f, 0, 1.5f}, 90, true},
        PairCase{"TurnedBoxMissesSphere", K::Sphere, true, K::Box, false, {1.6f, 0, 1.5f}, 90, false},
        PairCase{"TriggerBoxCrossesWall", K::Box, true, K::Box, false, {2.0f, 0, 1.0f}, 90, true},
        PairCase{"TriggerBoxBesideWall", K::Box, true, K::Box, false, {2.0f, 0, 2.6f}, 90, false}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

TEST_F(TriggerEnterTest, DisabledShapesAndInactiveNodesStaySilentAndEnterWhenBack) {
    auto& zone = Make<engine::SphereCollider>("zone", {0, 0, 0}, true);
    auto& disabled = Make<engine::SphereCollider>("disabled", {0.2f, 0, 0}, false);
    auto& hidden = Make<engine::SphereCollider>("hidden", {-0.2f, 0, 0}, false);
    // The two solids drop out in different ways, one by its component and one through its node.
    disabled.SetEnabled(false);
    hidden.GetNode().SetActive(false);
    Frames(3);
    EXPECT_TRUE(Recorder(zone).entered.empty());
    EXPECT_TRUE(Recorder(disabled).entered.empty());

    disabled.SetEnabled(true);
    hidden.GetNode().SetActive(true);
    Frames(2);
    // One entry for each solid that came back. The solids also overlap each other, 0.4 apart, but
    // with no trigger between them they make no pair.
    EXPECT_EQ(Recorder(zone).entered.size(), 2u);
    EXPECT_EQ(Recorder(disabled).entered, std::vector<std::string>{"zone"});
    EXPECT_EQ(Recorder(hidden).entered, std::vector<std::string>{"zone"});

    // Switching off and on while overlapping is a new entry.
    zone.SetEnabled(false);
    // This frame runs with the zone off and ends both pairs; the next adds two entries to the
    // earlier two.
    Frames(1);
    zone.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Recorder(zone).entered.size(), 4u);
}

TEST_F(TriggerEnterTest, OnlyLiveComponentsHearAndShapesOfOneNodeIgnoreEachOther) {
    auto& zone = Make<engine::SphereCollider>("zone", {0, 0, 0}, true);
    zone.GetNode().AddComponent<engine::CapsuleCollider>();  // same body
    // Only the recorder is off. The zone's colliders still take part, so the body hears the zone.
    Recorder(zone).SetEnabled(false);
    auto& body = Make<engine::SphereCollider>("body", {0.3f, 0, 0}, false);
    Frames(2);
    EXPECT_TRUE(Recorder(zone).entered.empty());
    // The zone's capsule is solid like the body, so only the sphere makes a pair.
    EXPECT_EQ(Recorder(body).entered, (std::vector<std::string>{"zone"}));
    // The zone's own sphere and capsule overlap and one is a trigger, yet they add nothing to the
    // count because they share a node.
    EXPECT_EQ(physics.OverlapCount(), 1u);
}

// Deactivates the other node from inside the delivery, while the world is still handing out that
// pair.
class Disabler : public engine::Component {
public:
    void OnTriggerEnter(Collider& other) override { other.GetNode().SetActive(false); }
};

TEST_F(TriggerEnterTest, AHandlerThatSwitchesTheOtherOffEndsThatDelivery) {
    auto& zone = Make<engine::SphereCollider>("zone", {0, 0, 0}, true);
    zone.GetNode().AddComponent<Disabler>();
    auto& body = Make<engine::SphereCollider>("body", {0.3f, 0, 0}, false);
    Frames(2);
    EXPECT_FALSE(body.GetNode().ActiveSelf());
    // The zone registered first and hears first. Its handler turns the body off, so the body's
    // half of the pair is dropped.
    EXPECT_TRUE(Recorder(body).entered.empty());
    EXPECT_EQ(physics.ColliderCount(), 1);
}

TEST(TriggerWithoutWorld, AColliderInASceneWithoutPhysicsLogsAndStaysInert) {
    std::vector<std::string> lines;
    auto previous =
        engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    {
        // The inner scope destroys the scene while the sink still captures, so a line logged
        // during teardown would count too.
        engine::Scene scene;
        scene.CreateNode("lonely").AddComponent<engine::SphereCollider>();
        scene.Step(engine::Clock::kFixedStep);
    }
    // The capturing sink refers to the local vector, so it must be replaced before that vector
    // goes away.
    engine::Log::SetSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no physics world"), std::string::npos);
}

}  // namespace
