#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vector_relational.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeTests.h"
#include "engine/physics/SphereCollider.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace {

using engine::Collider;
using engine::Node;

// Every delivery of the scene, as (receiver, other) collider indices.
using Journal = std::vector<std::pair<int, int>>;

class Listener : public engine::Component {
public:
    Listener(Journal& journal, int index) : journal(journal), index(index) {}
    void OnTriggerEnter(Collider& other) override {
        journal.emplace_back(index, other.GetNode().GetComponent<Listener>()->index);
    }

private:
    Journal& journal;
    int index;
};

class BroadPhaseTest : public ::testing::Test {
protected:
    engine::Scene scene;
    engine::PhysicsWorld physics{scene};
    Journal journal;
    std::vector<Collider*> colliders;

    template <class Shape>
    Shape& Add(const glm::vec3& at, bool trigger, Node* parent = nullptr) {
        Node& node = scene.CreateNode("shape", parent);
        node.SetPosition(at);
        auto& shape = node.AddComponent<Shape>();
        shape.SetTrigger(trigger);
        node.AddComponent<Listener>(journal, static_cast<int>(colliders.size()));
        colliders.push_back(&shape);
        return shape;
    }
    void Frame() { scene.Step(engine::Clock::kFixedStep); }

    // What the world must deliver this step: pairs with a trigger that overlap now and did not last
    // step, by (lower, higher) registration slot, each pair to the lower one first.
    Journal Expected(std::vector<std::pair<int, int>>& overlapping) {
        std::vector<std::pair<int, int>> now;
        for (int i = 0; i < static_cast<int>(colliders.size()); ++i) {
            for (int j = i + 1; j < static_cast<int>(colliders.size()); ++j) {
                const Collider& a = *colliders[i];
                const Collider& b = *colliders[j];
                if (!a.IsTrigger() && !b.IsTrigger()) continue;
                if (!a.IsActiveAndEnabled() || !b.IsActiveAndEnabled()) continue;
                const engine::WorldShape first = a.GetWorldShape();
                const engine::WorldShape second = b.GetWorldShape();
                glm::vec3 minA, maxA, minB, maxB;
                engine::ShapeTests::Bounds(first, minA, maxA);
                engine::ShapeTests::Bounds(second, minB, maxB);
                if (glm::any(glm::lessThan(maxA, minB)) || glm::any(glm::lessThan(maxB, minA))) continue;
                if (engine::ShapeTests::Overlap(first, second)) now.emplace_back(i, j);
            }
        }
        Journal expected;
        for (const auto& pair : now) {
            if (std::find(overlapping.begin(), overlapping.end(), pair) != overlapping.end()) continue;
            expected.emplace_back(pair.first, pair.second);
            expected.emplace_back(pair.second, pair.first);
        }
        overlapping = now;
        return expected;
    }
};

// A crowded field across many grid cells and both signs of every axis: small and large triggers
// (one far too large for the grid), long walls that cover many cells, shapes on cell borders and
// trigger-trigger pairs, moving for a while. Every step delivers exactly the brute-force entries.
TEST_F(BroadPhaseTest, DeliversExactlyTheNewOverlapsOfACrowdedMovingField) {
    engine::Random random(5);
    const auto spot = [&] {
        return glm::vec3(random.Range(-30.0f, 30.0f), 0.0f, random.Range(-30.0f, 30.0f));
    };
    for (int i = 0; i < 120; ++i) {
        auto& wall = Add<engine::BoxCollider>(spot() + glm::vec3(0, 1, 0), false);
        wall.SetSize({random.Range(0.5f, i % 10 == 0 ? 40.0f : 5.0f), 2.0f, 0.5f});
        wall.GetNode().SetEulerAngles({0, random.Range(0.0f, 180.0f), 0});
    }
    for (int i = 0; i < 120; ++i)
        Add<engine::SphereCollider>(spot(), i % 4 == 0);
    for (int i = 0; i < 40; ++i) {
        auto& zone = Add<engine::CapsuleCollider>(spot(), true);
        zone.SetRadius(random.Range(0.3f, 3.0f));
    }
    Add<engine::BoxCollider>({0, 0, 0}, true).SetSize({70.0f, 1.0f, 70.0f});
    Add<engine::SphereCollider>({4.0f, 0, 8.0f}, true);  // on cell corners
    Add<engine::SphereCollider>({4.0f, 0, 8.9f}, false);

    std::vector<std::pair<int, int>> overlapping;
    std::vector<glm::vec3> headings;
    for (std::size_t i = 0; i < colliders.size(); ++i)
        headings.push_back(glm::vec3(random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)) * 0.4f);
    for (int frame = 0; frame < 20; ++frame) {
        for (std::size_t i = 120; i < 280; ++i) {
            Node& node = colliders[i]->GetNode();
            node.SetPosition(node.Position() + headings[i]);
        }
        const Journal expected = Expected(overlapping);
        journal.clear();
        Frame();
        ASSERT_EQ(journal, expected) << "frame " << frame;
        ASSERT_EQ(physics.OverlapCount(), overlapping.size());
    }
    EXPECT_GT(overlapping.size(), 100u);  // the field really is crowded
}

// Only what changed is looked at again: here a different few shapes each step move, flip between
// trigger and solid, grow or shrink, or leave and come back a few steps later, among shapes that stand
// still (the wide trigger among them, moved now and then). Every step delivers exactly the
// brute-force entries, in any order.
TEST_F(BroadPhaseTest, ShapesThatChangeNowAndThenDeliverExactlyTheNewOverlaps) {
    engine::Random random(11);
    const auto spot = [&] {
        return glm::vec3(random.Range(-20.0f, 20.0f), 0.0f, random.Range(-20.0f, 20.0f));
    };
    for (int i = 0; i < 60; ++i) {
        auto& wall = Add<engine::BoxCollider>(spot() + glm::vec3(0, 1, 0), i % 5 == 0);
        wall.SetSize({random.Range(0.5f, 8.0f), 2.0f, 0.5f});
    }
    std::vector<engine::SphereCollider*> spheres;
    for (int i = 0; i < 100; ++i)
        spheres.push_back(&Add<engine::SphereCollider>(spot(), i % 3 == 0));
    auto& wide = Add<engine::BoxCollider>({0, 0, 0}, true);
    wide.SetSize({60.0f, 1.0f, 3.0f});

    std::vector<std::pair<int, int>> overlapping;
    std::vector<int> awayUntil(colliders.size(), -1);
    const auto sorted = [](Journal j) {
        std::sort(j.begin(), j.end());
        return j;
    };
    for (int frame = 0; frame < 40; ++frame) {
        for (std::size_t i = 0; i < spheres.size(); ++i) {
            engine::SphereCollider& s = *spheres[i];
            const int index = 60 + static_cast<int>(i);
            if (awayUntil[index] == frame) s.SetEnabled(true);
            if (!s.IsActiveAndEnabled()) continue;
            const int what = random.Range(0, 20);
            Node& node = s.GetNode();
            if (what < 5)
                node.SetPosition(node.Position() +
                                 glm::vec3(random.Range(-2.0f, 2.0f), 0, random.Range(-2.0f, 2.0f)));
            if (what == 5) s.SetTrigger(!s.IsTrigger());
            if (what == 6) s.SetRadius(random.Range(0.2f, 2.5f));
            if (what == 7) {
                s.SetEnabled(false);
                awayUntil[index] = frame + random.Range(1, 4);
            }
        }
        if (frame % 7 == 3) wide.GetNode().SetPosition({0, 0, random.Range(-15.0f, 15.0f)});
        const Journal expected = Expected(overlapping);
        journal.clear();
        Frame();
        ASSERT_EQ(sorted(journal), sorted(expected)) << "frame " << frame;
        ASSERT_EQ(physics.OverlapCount(), overlapping.size());
    }
    EXPECT_GT(overlapping.size(), 40u);
}

// Shapes are kept between steps: a change of size, centre or a parent's transform must still count.
TEST_F(BroadPhaseTest, SizeCentreAndParentChangesMoveTheShape) {
    Add<engine::SphereCollider>({0, 0, 0}, true);
    auto& grower = Add<engine::SphereCollider>({3, 0, 0}, false);
    Node& parent = scene.CreateNode("parent");
    parent.SetPosition({0, 0, 10});
    Add<engine::CapsuleCollider>({0, 0, 10}, false, &parent);
    auto& shifted = Add<engine::SphereCollider>({0, 0, -3}, false);
    Frame();
    Frame();
    ASSERT_TRUE(journal.empty());

    grower.SetRadius(2.6f);
    Frame();
    EXPECT_EQ(journal, (Journal{{0, 1}, {1, 0}}));

    journal.clear();
    parent.SetPosition({0, 0, 0.5f});
    Frame();
    EXPECT_EQ(journal, (Journal{{0, 2}, {2, 0}}));

    journal.clear();
    shifted.SetCenter({0, 0, 2.5f});
    Frame();
    EXPECT_EQ(journal, (Journal{{0, 3}, {3, 0}}));

    journal.clear();
    parent.SetPosition({0, 0, 10});
    Frame();
    parent.SetLocalScale(glm::vec3(20.0f));  // grows back over the zone
    Frame();
    EXPECT_EQ(journal, (Journal{{0, 2}, {2, 0}}));
}

// The mover sees a wall that moved or grew since the last step.
TEST_F(BroadPhaseTest, TheMoverSeesWallsThatChangedSinceTheLastStep) {
    Node& hero = scene.CreateNode("hero");
    auto& mover = hero.AddComponent<engine::CharacterMover>();
    auto& wall = Add<engine::BoxCollider>({0, 1, 20}, false);
    wall.SetSize({1.0f, 2.0f, 0.5f});
    Frame();
    mover.Move({0, 0, 0.3f});
    EXPECT_NEAR(hero.Position().z, 0.3f, 1e-5f);

    wall.GetNode().SetPosition({0, 1, 2});
    wall.SetSize({20.0f, 2.0f, 0.5f});
    for (int i = 0; i < 30; ++i)
        mover.Move({0, 0, 0.1f});
    EXPECT_NEAR(hero.Position().z, 1.25f, 1e-3f);  // against the face at 1.75, one radius away
}

}  // namespace
