/*
 * Runs a whole game session and checks where the crowds at the fire pillars end up standing. SetUp
 * steps the session past loading and collects the fire zones with their pillars. The test then
 * calls a crowd to each pillar at once, steps until the visitors reach their grid points, and
 * measures the layout. Positions are compared on the ground plane against the pillar, the lighting
 * spot and the bounds of the pillar's row. The crowd size is the test parameter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "app/GameSession.h"
#include "content/GameAssets.h"
#include "content/HubContent.h"
#include "core/DependencyContainer.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"
#include "hero/HarpoonRenderer.h"
#include "hub/BarEventZone.h"
#include "hub/BurningPillar.h"
#include "hub/GridPoint.h"
#include "hub/HorizontalGrid.h"
#include "hub/Visitor.h"
#include "hub/VisitorsController.h"
#include "hub/Zone.h"
#include "hub/ZonesController.h"

namespace {

// The game camera's half width in a portrait window, less half a visitor: from the pillar's lighting
// zone, where the player stands, the whole crowd must be on screen.
constexpr float kPortraitHalfWidth = HarpoonRenderer::kBaseCameraSize * 1080.0f / 1920.0f - 0.4f;
// Two visitors closer than this overlap, or nearly: a body's width and a hand's breadth.
constexpr float kApart = 1.0f;
// The largest angle allowed between a visitor's forward direction and the line to its pillar. It
// is compared through its cosine, about 0.9962.
constexpr float kFacingDegrees = 5.0f;

struct CrowdCase {
    const char* name;
    int asked;
    int expected;  // a crowd is cut to the pillar's spots
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// CrowdCase.
void PrintTo(const CrowdCase& c, std::ostream* os) {
    *os << c.name;
}

// Height is dropped so that distances and directions are measured on the floor; z becomes the y of
// the result.
glm::vec2 Ground(const glm::vec3& p) {
    return {p.x, p.z};
}

class HubCrowds : public ::testing::TestWithParam<CrowdCase> {
protected:
    // A failed ASSERT here leaves SetUp, and GoogleTest then skips the test body, so the body can
    // rely on a filled pillar list.
    void SetUp() override {
        GameSession::Options options;
        options.inMemoryPrefs = true;
        session.emplace(options);
        Step(300);  // past the loading screen
        ZoneSet* fires = session->Assets().dependencyContainer.ZonesController->GetZoneSet(ZoneType::Fire);
        ASSERT_NE(fires, nullptr);
        for (Zone* zone : fires->Zones)
            pillars.push_back({zone, zone->container->GetComponentInChildren<BurningPillar>()});
        // The test body loops over this list, so a short or empty one would let the layout checks
        // pass without looking at the missing pillars.
        ASSERT_EQ(pillars.size(), static_cast<std::size_t>(HubContent::kZonesPerChain));
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            session->Step(engine::Clock::kFixedStep, engine::Clock::kFixedStep);
    }
    // True for an empty crowd as well, which is why the test checks the crowd's size separately.
    // It reads each visitor's target grid point, so it may be called only while the visitors still
    // hold their spots.
    bool AllArrived() const {
        for (const Pillar& p : pillars) {
            for (const Visitor* visitor : p.pillar->visitorsController->Visitors()) {
                const glm::vec3 spot = visitor->TargetGridPoint()->PointTransform->Position();
                if (glm::distance(visitor->GetNode().Position(), spot) >= Visitor::kArrived) return false;
            }
        }
        return true;
    }

    // Both pointers are borrowed from the running session and must not be used after it is gone.
    struct Pillar {
        Zone* zone;
        BurningPillar* pillar;
    };
    // Optional because the options are set in SetUp, after the fixture itself has been
    // constructed.
    std::optional<GameSession> session;
    std::vector<Pillar> pillars;
};

TEST_P(HubCrowds, VisitorsStandApartInsideTheRowAndTheViewFacingThePillar) {
    const CrowdCase& c = GetParam();
    // The crowds are called before any frame is stepped, so they walk to their pillars at the same
    // time.
    for (const Pillar& p : pillars)
        p.pillar->visitorsController->BringVisitors(c.asked);
    int frames = 0;
    // One frame at a time, for at most 1200 frames. The loop can also end at that limit, so
    // arrival is asserted again below.
    for (; frames < 60 * 20 && !AllArrived(); ++frames)
        Step(1);
    ASSERT_TRUE(AllArrived()) << "every visitor reaches its spot";
    // Arrival is judged by distance alone; these frames give the visitors time to finish turning
    // before their facing is measured.
    Step(30);

    for (const Pillar& p : pillars) {
        SCOPED_TRACE("pillar " + std::to_string(p.zone->ID));
        const std::vector<Visitor*>& crowd = p.pillar->visitorsController->Visitors();
        ASSERT_EQ(static_cast<int>(crowd.size()), c.expected);
        const glm::vec3 pillar = p.pillar->GetNode().Position();
        const glm::vec3 player = p.pillar->eventTrigger->GetNode().Position();
        // Rows follow one another along z by zone ID: ID 2 starts two row depths beyond kRowStart.
        const float rowStart = HubContent::kRowStart + HubContent::kRowDepth * static_cast<float>(p.zone->ID);
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            const engine::Node& node = crowd[i]->GetNode();
            const glm::vec3 at = node.Position();
            const glm::vec2 toPillar = glm::normalize(Ground(pillar) - Ground(at));
            const glm::vec2 facing = glm::normalize(Ground(node.Forward()));
            // The dot product of two unit vectors is the cosine of the angle between them, so a
            // larger value means a smaller angle.
            EXPECT_GT(glm::dot(facing, toPillar), std::cos(glm::radians(kFacingDegrees)))
                << "visitor " << i << " looks at the pillar";
            EXPECT_LE(std::abs(at.x - player.x), kPortraitHalfWidth) << "visitor " << i << " is in view";
            EXPECT_GT(at.z, rowStart + 0.5f) << "visitor " << i << " is inside the pillar's row";
            EXPECT_LT(at.z, rowStart + HubContent::kRowDepth - 0.5f) << "visitor " << i;
            // Starting at i + 1 compares each pair once and no visitor with itself: 28 pairs for a
            // crowd of eight.
            for (std::size_t j = i + 1; j < crowd.size(); ++j) {
                EXPECT_GE(glm::distance(Ground(at), Ground(crowd[j]->GetNode().Position())), kApart)
                    << "visitors " << i << " and " << j << " overlap";
                // Standing right behind another as the camera looks north hides the one behind.
                const glm::vec3 other = crowd[j]->GetNode().Position();
                // Stricter than the distance check for pairs nearly in line: 0.3 apart in x and
                // 1.2 in z is about 1.24 units, which passes kApart but fails here.
                EXPECT_FALSE(std::abs(at.x - other.x) < 0.6f && std::abs(at.z - other.z) < 1.35f)
                    << "visitors " << i << " and " << j << " stand in one file";
            }
        }
    }
}

// Asking for 12 must give 8. The case name becomes part of the test name, so it has to be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Visitors, HubCrowds,
                         ::testing::Values(CrowdCase{"One", 1, 1}, CrowdCase{"Five", 5, 5},
                                           CrowdCase{"Full", 8, 8}, CrowdCase{"MoreThanSpots", 12, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
