#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace {

constexpr float kDt = engine::Clock::kFixedStep;

class CharacterMoverTest : public ::testing::Test {
protected:
    engine::Scene scene;
    engine::PhysicsWorld physics{scene};
    engine::CharacterMover* mover = nullptr;

    void SetUp() override {
        Node& hero = scene.CreateNode("hero");
        mover = &hero.AddComponent<engine::CharacterMover>();  // radius 0.5, height 2, feet at the node
        scene.Step(kDt);
    }
    using Node = engine::Node;
    Node& Hero() { return mover->GetNode(); }
    engine::BoxCollider& Wall(const glm::vec3& at, const glm::vec3& size, float yaw = 0.0f) {
        Node& node = scene.CreateNode("wall");
        node.SetPosition(at);
        node.SetEulerAngles({0, yaw, 0});
        auto& box = node.AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }
};

TEST_F(CharacterMoverTest, SlidesAlongAWallAndKeepsTheAlongWallMotion) {
    // A wall across z = 2 (its face at z = 1.75).
    Wall({0, 1, 2}, {20, 2, 0.5f});
    const glm::vec3 perFrame = glm::vec3(1, 0, 1) * 0.05f;
    for (int i = 0; i < 60; ++i) {
        scene.Step(kDt);
        mover->Move(perFrame);
    }
    const glm::vec3 p = Hero().Position();
    EXPECT_NEAR(p.z, 1.25f, 1e-3f);  // resting against the face, one radius away
    EXPECT_NEAR(p.x, 3.0f, 1e-3f);   // the sideways part of every step went through
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_NEAR(mover->Velocity().x, 0.05f / kDt, 1e-2f);
    EXPECT_NEAR(mover->Velocity().z, 0.0f, 1e-3f);
}

TEST_F(CharacterMoverTest, ATurnedWallAndASolidCapsuleAlsoBlock) {
    Wall({0, 1, 3}, {20, 2, 0.5f}, 30.0f);
    Node& witch = scene.CreateNode("witch");
    witch.SetPosition({-3, 1, 0});
    witch.AddComponent<engine::CapsuleCollider>();
    for (int i = 0; i < 120; ++i) {
        scene.Step(kDt);
        mover->Move({0, 0, 0.05f});
    }
    // Against the turned wall the push has a sideways part: the hero slides along it, one radius
    // from its face (half thickness 0.25 + radius 0.5 from its middle plane).
    const glm::vec3 afterWall = Hero().Position();
    const glm::vec3 wallNormal = Node::QuatFromEuler({0, 30, 0}) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(glm::dot(afterWall - glm::vec3(0, 0, 3), wallNormal), -0.75f, 1e-3f);
    EXPECT_GT(std::abs(afterWall.x), 0.5f);

    Hero().SetPosition({0, 0, 0});
    for (int i = 0; i < 60; ++i) {
        scene.Step(kDt);
        mover->Move({-0.05f, 0, 0});
    }
    EXPECT_NEAR(Hero().Position().x, -2.0f, 1e-3f);  // two radii from the capsule's axis
}

// Between two physics steps the mover sees solids where they are now, not where the last step left
// them: one made, moved in, moved away or carried by its parent since then.
TEST(CharacterMoverBetweenSteps, SolidsChangedSinceTheLastStepBlockWhereTheyAreNow) {
    using engine::Node;
    static constexpr glm::vec3 kAhead{0, 1, 1.5f};  // a wall across the way, its face at z = 1.25
    static constexpr glm::vec3 kAway{40, 1, 40};
    struct World {
        engine::Scene scene;
        engine::PhysicsWorld physics{scene};
        // Far-off rocks fill the solid grid.
        World() {
            for (int i = 0; i < 600; ++i)
                scene.CreateNode("rock").AddComponent<engine::SphereCollider>().GetNode().SetPosition(
                    {200.0f + 3.0f * static_cast<float>(i % 30), 0,
                     200.0f + 3.0f * static_cast<float>(i / 30)});
        }
        Node& Wall(const glm::vec3& at) {
            Node& node = scene.CreateNode("wall");
            node.SetPosition(at);
            node.AddComponent<engine::BoxCollider>().SetSize({20, 2, 0.5f});
            return node;
        }
    };
    struct Case {
        const char* name;
        glm::vec3 wallAtStep;
        bool blocks;
        void (*change)(World&, Node& wall);
    };
    const Case cases[] = {
        {"made after the step", kAway, true, [](World& w, Node&) { w.Wall(kAhead); }},
        {"moved in front", kAway, true, [](World&, Node& wall) { wall.SetPosition(kAhead); }},
        {"carried in front by its parent", kAway, true,
         [](World& w, Node& wall) {
             Node& carrier = w.scene.CreateNode("carrier");
             carrier.SetPosition({40, 0, 40});
             wall.SetParent(&carrier);
             w.scene.Step(kDt);  // this step still sees the wall far away
             carrier.SetPosition({0, 0, 1.5f});
         }},
        {"moved away", kAhead, false, [](World&, Node& wall) { wall.SetPosition(kAway); }},
        {"moved in front, seen there, then moved away", kAway, false,
         [](World& w, Node& wall) {
             wall.SetPosition(kAhead);
             auto& other = w.scene.CreateNode("other").AddComponent<engine::CharacterMover>();
             other.GetNode().SetPosition({5, 0, 3});
             other.Move({0, 0, -1});  // blocked by the wall: its shape was made where it is now
             ASSERT_NEAR(other.GetNode().Position().z, 2.25f, 1e-3f);
             wall.SetPosition(kAway);
         }},
    };
    for (const Case& c : cases) {
        World world;
        auto& mover = world.scene.CreateNode("hero").AddComponent<engine::CharacterMover>();
        Node& wall = world.Wall(c.wallAtStep);
        world.scene.Step(kDt);
        c.change(world, wall);
        mover.Move({0, 0, 2});
        EXPECT_NEAR(mover.GetNode().Position().z, c.blocks ? 0.75f : 2.0f, 1e-3f) << c.name;
    }
}

TEST_F(CharacterMoverTest, StandsOnTheFloorAndReportsGrounded) {
    physics.floorHeight = 0.5f;
    Hero().SetPosition({0, 3, 0});
    float fall = 0.0f;
    int groundedAt = -1;
    for (int i = 0; i < 120 && groundedAt < 0; ++i) {
        scene.Step(kDt);
        fall += -9.81f * kDt;
        mover->Move({0, fall * kDt, 0});
        EXPECT_GE(Hero().Position().y, 0.5f);
        if (mover->IsGrounded()) groundedAt = i;
    }
    ASSERT_GE(groundedAt, 0);
    EXPECT_FLOAT_EQ(Hero().Position().y, 0.5f);

    // Walking on the floor keeps it grounded; moving up leaves the floor.
    scene.Step(kDt);
    mover->Move({0.1f, 0, 0});
    EXPECT_TRUE(mover->IsGrounded());
    EXPECT_FLOAT_EQ(Hero().Position().y, 0.5f);
    mover->Move({0, 0.2f, 0});
    EXPECT_FALSE(mover->IsGrounded());
}

TEST_F(CharacterMoverTest, ADisabledMoverDoesNotMoveAndIsNoObstacle) {
    mover->SetEnabled(false);
    mover->Move({1, 0, 0});
    EXPECT_EQ(Hero().Position(), glm::vec3(0.0f));

    Node& other = scene.CreateNode("other");
    other.SetPosition({3, 0, 0});
    auto& second = other.AddComponent<engine::CharacterMover>();
    scene.Step(kDt);
    second.Move({-3, 0, 0});
    EXPECT_NEAR(other.Position().x, 0.0f, 1e-4f);
}

// A body wider than its feet: the wall stops the body's radius, while a trigger counts the mover in
// only once the narrower trigger capsule reaches it.
TEST_F(CharacterMoverTest, SolidsStopTheBodyAndTriggersMeetTheTriggerRadius) {
    struct Entered : engine::Component {
        int count = 0;
        void OnTriggerEnter(engine::Collider&) override { ++count; }
    };
    mover->SetRadius(0.6f);
    mover->SetTriggerRadius(0.4f);
    Wall({0, 1, 3}, {20, 2, 0.5f});  // its face at z = 2.75
    Node& zone = scene.CreateNode("zone");
    zone.SetPosition({-3, 1, 0});  // level with the middle of the capsules
    auto& sphere = zone.AddComponent<engine::SphereCollider>();
    sphere.SetTrigger(true);
    sphere.SetRadius(1.0f);
    auto& entered = zone.AddComponent<Entered>();
    scene.Step(kDt);
    for (int i = 0; i < 60; ++i) {
        scene.Step(kDt);
        mover->Move({0, 0, 0.05f});
    }
    EXPECT_NEAR(Hero().Position().z, 2.75f - 0.6f, 1e-3f);

    // Towards the zone: the body's radius already overlaps it at x = -1.5, the trigger's only
    // past x = -1.6.
    Hero().SetPosition({-1.45f, 0, 0});
    scene.Step(kDt);
    scene.Step(kDt);
    EXPECT_EQ(entered.count, 0);
    Hero().SetPosition({-1.65f, 0, 0});
    scene.Step(kDt);
    scene.Step(kDt);
    EXPECT_EQ(entered.count, 1);
}

}  // namespace
