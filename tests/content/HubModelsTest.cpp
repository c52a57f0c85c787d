/*
 * Builds the hub's models one at a time and measures the nodes they are made of: where parts lie,
 * how far a fire reaches and how sizes out of range are handled. Make builds a look in the
 * fixture's scene and returns the struct of node pointers, and the tests then turn, scale or step
 * those nodes. Limits come from the same constants that the models and the witch use, so the
 * checks move with them. Tests of out-of-range sizes also swap the log sink to see whether a
 * warning was written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/HubModels.h"
#include "content/WitchContent.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::Node;

struct HubModelsTest : ::testing::Test {
    engine::Scene scene;

    // Runs the builder on a fresh root and returns whatever look type it gives, deduced from the
    // call itself. The pointers in the look stay usable for the whole test because the scene
    // belongs to the fixture.
    template <class Build>
    auto Make(Build build) {
        decltype(build(std::declval<Node&>())) look{};
        scene.Instantiate([&](Node& root) {
            root.SetPosition({5.0f, 0.0f, -3.0f});  // away from the origin, so local and world differ
            look = build(root);
        });
        return look;
    }
    // World positions of the direct children only; the callers convert them to the model's own
    // space.
    static std::vector<glm::vec3> PartPositions(const Node& node) {
        std::vector<glm::vec3> positions;
        for (const auto& child : node.Children())
            positions.push_back(child->Position());
        return positions;
    }
};

TEST_F(HubModelsTest, TheCageDoorSwingsOutwardsAboutItsHingeEdge) {
    const HubModels::CageLook cage = Make([](Node& root) { return HubModels::Cage(root); });
    ASSERT_NE(cage.door, nullptr);
    const Node& root = *cage.door->Parent();
    const float front = -HubModels::kCageHalfDepth;
    const float half = HubModels::kCageDoorWidth * 0.5f;
    // Takes away the root's offset of (5, 0, -3), so the limits can be written in the cage's own
    // coordinates.
    auto local = [&](const glm::vec3& world) { return root.InverseTransformPoint(world); };

    // Closed, the leaf fills the doorway in the front wall.
    float minX = 1e9f, maxX = -1e9f;
    for (const glm::vec3& p : PartPositions(*cage.door)) {
        const glm::vec3 l = local(p);
        EXPECT_NEAR(l.z, front, 0.1f);
        minX = std::min(minX, l.x);
        maxX = std::max(maxX, l.x);
    }
    // The leaf's parts must reach to within 0.15 of both sides of the doorway, or it would leave a
    // gap.
    EXPECT_LT(minX, -half + 0.15f);
    EXPECT_GT(maxX, half - 0.15f);

    // Open as the cage turns it, the hinge edge stays and the far edge comes out of the cage,
    // never into the spots.
    cage.door->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    // The front faces -z, so the smallest z is the point farthest out, and both values are found
    // as minimums.
    float nearest = 1e9f, farthest = 1e9f;
    for (const glm::vec3& p : PartPositions(*cage.door)) {
        const glm::vec3 l = local(p);
        // After a quarter turn the leaf runs along z, so all its parts share the x of the hinge
        // edge.
        EXPECT_NEAR(l.x, -half, 0.1f);
        EXPECT_LT(l.z, front + 0.1f);
        nearest = std::min(nearest, std::abs(l.z - front));
        farthest = std::min(farthest, l.z);
    }
    EXPECT_LT(nearest, 0.15f);
    // The far edge must stand about one door width out from the front wall.
    EXPECT_LT(farthest, front - HubModels::kCageDoorWidth + 0.15f);
}

TEST_F(HubModelsTest, CageSpotsLeaveAWitchRoomAndTheGuardWaitsOutsideTheDoor) {
    const HubModels::CageLook cage = Make([](Node& root) { return HubModels::Cage(root); });
    ASSERT_EQ(static_cast<int>(cage.spots.size()), HubModels::kCageSpots);
    const Node& root = *cage.door->Parent();
    const float room = WitchContent::kAgentRadius;
    for (std::size_t i = 0; i < cage.spots.size(); ++i) {
        const glm::vec3 a = root.InverseTransformPoint(cage.spots[i]->Position());
        // A witch takes up her radius around the spot, and 0.1 more is kept free to the wall.
        EXPECT_LE(std::abs(a.x) + room, HubModels::kCageHalfWidth - 0.1f) << "spot " << i;
        EXPECT_LE(std::abs(a.z) + room, HubModels::kCageHalfDepth - 0.1f) << "spot " << i;
        // Starting at i + 1 visits each pair once; two witches need two radii between their
        // centres.
        for (std::size_t j = i + 1; j < cage.spots.size(); ++j) {
            EXPECT_GE(glm::distance(cage.spots[i]->Position(), cage.spots[j]->Position()), 2.0f * room)
                << "spots " << i << " and " << j;
        }
    }
    const glm::vec3 guard = root.InverseTransformPoint(cage.guardPoint->Position());
    EXPECT_LT(std::abs(guard.x), HubModels::kCageDoorWidth * 0.5f);
    // Beyond the front wall by more than one radius, so the guard does not stand in the doorway.
    EXPECT_LT(guard.z, -HubModels::kCageHalfDepth - room);
}

// The highest point the fire's particles reach over two seconds of burning.
float FlameTop(engine::Scene& scene, engine::ParticleSystem& fire, float scale) {
    // The scale stays on the node afterwards, so each call has to set its own.
    fire.GetNode().SetLocalScale(glm::vec3(scale));
    fire.Play();
    float top = -1e9f;
    for (int i = 0; i < 120; ++i) {
        scene.Step(engine::Clock::kFixedStep);
        // A particle's position is its centre, so half its size is added to get its upper edge.
        for (int p = 0; p < fire.ParticleCount(); ++p)
            top = std::max(top, fire.ParticleAt(p).position.y + fire.ParticleAt(p).size * 0.5f);
    }
    // The fire is stopped here so that the next call can measure a new burn.
    fire.Stop(true);
    return top;
}

TEST_F(HubModelsTest, ThePillarFireWaitsThenBurnsSmallAtScaleOneAndOverTheWitchAtFive) {
    const HubModels::PillarLook pillar = Make([](Node& root) { return HubModels::Pillar(root); });
    ASSERT_NE(pillar.fire, nullptr);
    ASSERT_NE(pillar.standPoint, nullptr);
    scene.Step(engine::Clock::kFixedStep);
    EXPECT_FALSE(pillar.fire->IsAlive()) << "nothing burns before the pillar plays it";

    // Heights are compared with the place where the witch stands, not with the ground.
    const float feet = pillar.standPoint->Position().y;
    const float small = FlameTop(scene, *pillar.fire, 1.0f);
    EXPECT_GT(small, feet + 0.3f) << "a small fire shows above the firewood";
    EXPECT_LT(small, feet + 0.75f * WitchContent::kColliderHeight) << "and stays below her head";
    EXPECT_GT(FlameTop(scene, *pillar.fire, 5.0f), feet + WitchContent::kColliderHeight)
        << "the blaze rises over her head";
    EXPECT_TRUE(pillar.fire->loop);
}

// The size asked for, the opening expected in its place, and whether the change must be logged.
struct GateCase {
    float length;
    float opening;
    float built;
    bool warns;
};

TEST_F(HubModelsTest, AGateWallKeepsItsGatewayInsideTheWallAndSaysWhenItHadTo) {
    // In a wall of length 12 an opening of 20 is cut to 12 - 1.4 = 10.6, and one of 0.2 is raised
    // to 1.
    const GateCase cases[] = {
        {12.0f, 2.5f, 2.5f, false},
        {12.0f, 20.0f, 12.0f - 1.4f, true},
        {12.0f, 0.2f, 1.0f, true},
        {1.0f, 2.0f, 1.0f, true},  // too short: built at the shortest length, which fits one unit
    };
    for (const GateCase& c : cases) {
        std::vector<std::string> lines;
        auto previous =
            engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
        const HubModels::GateWallLook gate =
            Make([&](Node& root) { return HubModels::GateWall(root, c.length, c.opening); });
        // Put back before any check: a failed ASSERT returns at once, and the sink refers to a
        // local list that would be gone.
        engine::Log::SetSink(previous);
        SCOPED_TRACE("length " + std::to_string(c.length) + ", opening " + std::to_string(c.opening));
        EXPECT_FLOAT_EQ(gate.opening, c.built);
        // A warning is required when the size was changed and forbidden when it was not.
        EXPECT_EQ(!lines.empty(), c.warns);
        ASSERT_NE(gate.gate, nullptr);
        // The two leaves hang at the gateway's edges.
        ASSERT_EQ(gate.gate->ChildCount(), 2u);
        // For an opening of 2.5 the leaves hang at x = -1.25 and 1.25.
        EXPECT_FLOAT_EQ(gate.gate->Child(0)->LocalPosition().x, -c.built * 0.5f);
        EXPECT_FLOAT_EQ(gate.gate->Child(1)->LocalPosition().x, c.built * 0.5f);
    }
}

TEST_F(HubModelsTest, APriceRectangleDashesItsOwnEdgesAndHoldsTheZonesFigures) {
    struct Case {
        glm::vec2 size;
        glm::vec2 drawn;
        bool warns;
    };
    // In the last case only the width is too small: 0.5 becomes 2 while the depth of 3 is kept.
    const Case cases[] = {{{4.0f, 3.0f}, {4.0f, 3.0f}, false},
                          {{2.5f, 7.0f}, {2.5f, 7.0f}, false},
                          {{0.5f, 3.0f}, {2.0f, 3.0f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.x) + " x " + std::to_string(c.size.y));
        std::vector<std::string> lines;
        auto previous =
            engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
        const HubModels::PriceRectangleLook price =
            Make([&](Node& root) { return HubModels::PriceRectangle(root, c.size); });
        engine::Log::SetSink(previous);
        EXPECT_EQ(!lines.empty(), c.warns);
        ASSERT_NE(price.icon, nullptr);
        ASSERT_NE(price.count, nullptr);
        ASSERT_NE(price.coinTarget, nullptr);
        EXPECT_FALSE(price.icon->sprite.empty());

        // The size is two-dimensional: its y is the depth, measured along z in the scene.
        const glm::vec2 half = c.drawn * 0.5f;
        int dashes = 0;
        for (const auto& child : price.coinTarget->Parent()->Find("Outline")->Children()) {
            if (child->Name() != "Dash") continue;
            ++dashes;
            const glm::vec3 at = child->LocalPosition();
            const glm::vec3 size = child->GetComponent<engine::MeshRenderer>()->size;
            // A dash on the front or back edge has its centre at z = plus or minus half the depth
            // and runs along x.
            const bool onX = std::abs(std::abs(at.z) - half.y) < 1e-4f;
            const bool onZ = std::abs(std::abs(at.x) - half.x) < 1e-4f;
            ASSERT_TRUE(onX || onZ) << "a dash off the edges at " << at.x << ", " << at.z;
            // Along its edge, inside the corners; across it, a thin line.
            EXPECT_LE(std::abs(at.x) + (onX ? size.x * 0.5f : 0.0f), half.x + 1e-4f);
            // Half the dash's length is added only when it runs along z; otherwise its centre
            // alone is compared.
            EXPECT_LE(std::abs(at.z) + (onZ ? size.z * 0.5f : 0.0f), half.y + 1e-4f);
            EXPECT_LT(onX ? size.z : size.x, 0.3f);
        }
        // Without this an outline with no dashes would pass, as the loop would have checked
        // nothing.
        EXPECT_GE(dashes, 8);
    }
}

}  // namespace
