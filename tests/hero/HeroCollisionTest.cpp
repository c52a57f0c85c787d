#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "DrawnOutline.h"
#include "HeroTestRig.h"
#include "content/LevelContent.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ShapeTests.h"
#include "locations/Level.h"

namespace {

constexpr float kTolerance = 2e-3f;

glm::vec3 Flat(glm::vec2 v) {
    return {v.x, 0.0f, v.y};
}

// One hunting location's layout around the authored hero, steered by the joystick.
struct LayoutWalk {
    HeroTestRig rig;
    engine::NavigationWorld navigation{rig.scene};
    engine::Node* level = nullptr;
    std::vector<const engine::Collider*> solids;

    explicit LayoutWalk(int layout) {
        level = &rig.scene.Instantiate(LevelContent::LayoutTemplate(layout), nullptr, "Level");
        EXPECT_TRUE(navigation.BuildArea("Location", level->GetComponent<Level>()->WorldNavigationGeometry()));
        std::vector<engine::Collider*> colliders;
        level->GetComponentsInChildren(colliders);
        for (const engine::Collider* c : colliders) {
            if (!c->IsTrigger()) solids.push_back(c);
        }
        rig.Step();
    }

    // Open floor that the hero may start a walk from.
    bool OnFloor(const glm::vec3& at) const {
        engine::NavMeshHit hit;
        return navigation.SamplePosition(at, hit, 0.5f, engine::NavigationWorld::kAllAreas) &&
               std::hypot(hit.position.x - at.x, hit.position.z - at.z) < 0.01f;
    }

    // How deep the hero's capsule stands in the nearest solid, or how far it is from it (negative).
    float Overlap() const {
        // Measured with a capsule wider by kFar, which meets every solid within that distance.
        constexpr float kFar = 5.0f;
        const engine::WorldShape hero = rig.mover->BodyShape();
        float deepest = -kFar;
        for (const engine::Collider* solid : solids) {
            glm::vec3 normal;
            const float depth = engine::ShapeTests::CapsulePenetration(hero.a, hero.b, hero.radius + kFar,
                                                                        solid->GetWorldShape(), normal);
            if (depth > 0.0f) deepest = std::max(deepest, depth - kFar);
        }
        return deepest;
    }

    // Walks from `from` under a full thumb along `direction`; the deepest overlap on the way, and
    // the overlap at the end (near zero when the walk ended against something).
    struct Result {
        float deepest = -1e9f;
        float last = 0.0f;
    };
    Result Walk(const glm::vec3& from, glm::vec2 direction, float seconds) {
        if (rig.held) rig.Release();
        rig.StepSeconds(0.2f);  // the last walk's move vector dies away
        rig.heroNode->SetPosition(from);
        rig.Push(glm::normalize(direction));
        Result result;
        for (int frame = 0; frame < static_cast<int>(seconds / HeroTestRig::kDt); ++frame) {
            rig.Step();
            result.last = Overlap();
            result.deepest = std::max(result.deepest, result.last);
        }
        return result;
    }
};

// The thumb turned by `degrees` from straight at a face whose outward normal is `normal`.
glm::vec2 Into(glm::vec2 normal, float degrees) {
    const float a = glm::radians(degrees);
    const glm::vec2 in = -normal;
    return {in.x * std::cos(a) - in.y * std::sin(a), in.x * std::sin(a) + in.y * std::cos(a)};
}

// Every boundary wall of every layout, walked into straight and at an angle from either side:
// the hero stops with its capsule touching the wall, never inside it (nor inside a prop on the way).
TEST(HeroCollision, WalkingIntoEachWallStopsTheWholeBodyAtItsFace) {
    for (int layout = 0; layout < LevelContent::LayoutCount(); ++layout) {
        LayoutWalk walk(layout);
        int walls = 0;
        for (const engine::Collider* solid : walk.solids) {
            if (solid->GetNode().Name().rfind("Wall", 0) != 0) continue;
            const engine::WorldShape box = solid->GetWorldShape();
            const bool alongX = box.halfExtents.x > box.halfExtents.z;
            for (float side : {-1.0f, 1.0f}) {
                const glm::vec2 normal = alongX ? glm::vec2(0.0f, side) : glm::vec2(side, 0.0f);
                const float half = alongX ? box.halfExtents.z : box.halfExtents.x;
                const glm::vec3 start = box.a + Flat(normal) * (half + 2.5f);
                if (!walk.OnFloor({start.x, 0.0f, start.z})) continue;
                ++walls;
                for (float degrees : {0.0f, 40.0f, -40.0f}) {
                    SCOPED_TRACE("layout " + std::to_string(layout) + ", " + solid->GetNode().Name() + ", " +
                                 std::to_string(static_cast<int>(degrees)) + " degrees");
                    const LayoutWalk::Result result =
                        walk.Walk({start.x, 0.0f, start.z}, Into(normal, degrees), 1.5f);
                    EXPECT_LE(result.deepest, kTolerance);
                    if (degrees == 0.0f) EXPECT_GT(result.last, -0.05f) << "the walk ended short of the wall";
                }
            }
        }
        EXPECT_GE(walls, 4) << "layout " << layout;
    }
}

// Every prop of every layout, walked at from four sides, head on and off its middle: the hero
// stops at it or slides round it, never in it.
TEST(HeroCollision, WalkingIntoEachPropKeepsTheHeroOutOfIt) {
    const float radius = HeroTemplate::kMoverRadius;
    for (int layout = 0; layout < LevelContent::LayoutCount(); ++layout) {
        LayoutWalk walk(layout);
        int props = 0;
        for (const engine::Collider* solid : walk.solids) {
            if (solid->GetNode().Name().rfind("Obstacle", 0) != 0) continue;
            ++props;
            const glm::vec3 centre = solid->GetNode().Position();
            glm::vec3 min, max;
            engine::ShapeTests::Bounds(solid->GetWorldShape(), min, max);
            const float reach = 0.5f * std::max(max.x - min.x, max.z - min.z);
            for (int quarter = 0; quarter < 4; ++quarter) {
                const glm::vec2 out(std::cos(quarter * 1.5708f), std::sin(quarter * 1.5708f));
                for (float offset : {0.0f, 0.4f}) {
                    const glm::vec3 start =
                        centre + Flat(out) * (reach + radius + 1.5f) + Flat({-out.y, out.x}) * offset * reach;
                    if (!walk.OnFloor({start.x, 0.0f, start.z})) continue;
                    SCOPED_TRACE("layout " + std::to_string(layout) + ", " + solid->GetNode().Name() + ", side " +
                                 std::to_string(quarter) + ", offset " + std::to_string(offset));
                    const LayoutWalk::Result result = walk.Walk({start.x, 0.0f, start.z}, -out, 1.2f);
                    EXPECT_LE(result.deepest, kTolerance);
                    EXPECT_GT(result.deepest, -0.05f) << "the walk never reached the prop";
                }
            }
        }
        EXPECT_GE(props, 3) << "layout " << layout;
    }
}

// A solid is where something is drawn: every raised part of a location (a wall, a rock, a trunk or
// a crown down to the hero's height) lies inside the solid of the node it belongs to, so the hero's
// capsule, which holds its whole drawn body, never meets a drawn prop.
TEST(HeroCollision, EveryRaisedPartOfALocationStandsInsideItsSolid) {
    for (int layout = 0; layout < LevelContent::LayoutCount(); ++layout) {
        LayoutWalk walk(layout);
        for (const engine::MeshRenderer* part : ShownParts(*walk.level)) {
            std::vector<glm::vec3> points;
            DrawnPointsBelow(*part, HeroTemplate::kMoverHeight, points);
            float low = 1e9f, high = -1e9f;
            for (const glm::vec3& p : points) {
                low = std::min(low, p.y);
                high = std::max(high, p.y);
            }
            if (points.empty() || high - low < 0.01f) continue;  // the floor and what is painted on it
            const engine::Collider* solid = nullptr;
            for (const engine::Node* node = &part->GetNode(); node != nullptr && solid == nullptr;
                 node = node->Parent()) {
                solid = node->GetComponent<engine::BoxCollider>();
                if (solid == nullptr) solid = node->GetComponent<engine::CapsuleCollider>();
            }
            SCOPED_TRACE("layout " + std::to_string(layout) + ", " + part->GetNode().Name());
            ASSERT_NE(solid, nullptr) << "drawn with nothing to stop the hero";
            const engine::WorldShape shape = solid->GetWorldShape();
            float outside = 0.0f;
            for (const glm::vec3& p : points) {
                if (shape.kind == engine::ShapeKind::Box) {
                    // Across the floor: what lies on top of a rock stays within its sides.
                    const glm::vec3 local = glm::inverse(shape.rotation) * (p - shape.a);
                    const glm::vec2 beyond = glm::max(glm::abs(glm::vec2(local.x, local.z)) -
                                                          glm::vec2(shape.halfExtents.x, shape.halfExtents.z),
                                                      glm::vec2(0.0f));
                    outside = std::max(outside, glm::length(beyond));
                } else {
                    outside = std::max(outside, std::hypot(p.x - shape.a.x, p.z - shape.a.z) - shape.radius);
                }
            }
            EXPECT_LE(outside, 1e-3f);
        }
    }
}

// Pushing diagonally against a wall walks the hero along it at the along-wall share of its speed.
TEST(HeroCollision, ADiagonalPushSlidesAlongTheWall) {
    LayoutWalk walk(0);  // the tutorial's meadow: its north wall's face lies at z = 12
    walk.Walk({-6.0f, 0.0f, 9.0f}, {1.0f, 1.0f}, 1.0f);
    const glm::vec3 before = walk.rig.heroNode->Position();
    ASSERT_NEAR(before.z, 12.0f - HeroTemplate::kMoverRadius, 0.01f) << "against the wall";
    walk.rig.StepSeconds(0.5f);
    const glm::vec3 after = walk.rig.heroNode->Position();
    EXPECT_NEAR(after.z, before.z, 1e-3f);
    EXPECT_NEAR(after.x - before.x, 0.5f * HeroTemplate::kBaseSpeed * std::sqrt(0.5f), 0.1f);
}

}  // namespace
