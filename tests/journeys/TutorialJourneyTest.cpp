#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavigationWorld.h"
#include "hub/TorchPlace.h"
#include "journeys/TutorialJourney.h"
#include "locations/CatchWitchersPoint.h"
#include "persistence/PlayerCage.h"
#include "persistence/PlayerFire.h"
#include "tutorial/UpgradeTutorialControl.h"
#include "upgrades/UpgradeBuild.h"

namespace {

// What a player saw of one step while the arrow led to it.
struct Seen {
    bool placeShown = false;
    // Frames the arrow showed from afar, and whether it then pointed at the step.
    int farFrames = 0;
    bool arrowPointed = false;
    bool pathOnMesh = false;
    bool pathReached = false;
};

struct TutorialPlay : TutorialJourney {
    // The step places in the order they became current, each once in a row.
    std::vector<std::string> order;
    std::map<std::string, Seen> seen;

    bool PlaceShown(const std::string& step) {
        const TutorialTarget* target = Tutorial().GetTutorialTarget();
        if (step == "TravelGate") {
            const auto* point = session->Scene().Root().Find("CatchWitchersPoint")->GetComponent<CatchWitchersPoint>();
            return point->bodyContainer->ActiveInHierarchy();
        }
        if (step == "FirstCage") return FirstCage().eventZone->GetNode().ActiveInHierarchy();
        if (step == "TorchPlace") return Registry().TorchPlace->BuildBody->ActiveInHierarchy();
        if (step == "FirstPillar") return FirstPillar().eventTrigger->GetNode().ActiveInHierarchy();
        const auto* control = target->GetNode().GetComponent<UpgradeTutorialControl>();
        return control != nullptr && control->BuildBody->ActiveInHierarchy();
    }

    void Look() {
        const std::string step = CurrentStep();
        if (step.empty()) return;
        if (order.empty() || order.back() != step) order.push_back(step);
        if (!Arrow().IsGuiding()) return;
        Seen& look = seen[step];
        if (PlaceShown(step)) look.placeShown = true;
        const engine::Node& arrow = Arrow().GetNode();
        const glm::vec3 towards = Arrow().TargetPosition() - arrow.Position();
        if (Arrow().IsShown() && glm::length(towards) > 3.0f) {
            ++look.farFrames;
            const glm::vec3 forward = arrow.Forward();
            if (glm::dot(glm::normalize(glm::vec2(forward.x, forward.z)), glm::normalize(glm::vec2(towards.x, towards.z))) >
                0.95f)
                look.arrowPointed = true;
        }
        const std::vector<glm::vec3>& points = Path().ResultPath();
        if (points.size() >= 2 && Path().TargetTransform() == &Tutorial().GetTutorialTarget()->GetNode()) {
            const engine::NavigationWorld& navigation = *engine::NavigationWorld::Of(session->Scene());
            bool onMesh = true;
            for (const glm::vec3& point : points) {
                engine::NavMeshHit hit;
                onMesh = onMesh && navigation.SamplePosition(point, hit, 0.5f, -1);
            }
            if (onMesh) look.pathOnMesh = true;
            const glm::vec3 end = points.back();
            const glm::vec3 goal = Tutorial().GetTutorialTarget()->GetNode().Position();
            if (glm::length(glm::vec2(end.x - goal.x, end.z - goal.z)) < 1.0f) look.pathReached = true;
        }
    }
};

// The longest test of the tutorial (about three minutes of play, a second or two here): the upgrade
// steps need the coins of a second trip, and only a whole game shows the steps coming in order.
TEST_F(TutorialPlay, ANewPlayerIsLedThroughEveryStepInOrderAndKeepsPlayingAfterwards) {
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    EXPECT_FALSE(Tutorial().IsTutorialCompleted());
    StartPilot();
    const bool done = RunUntil(
        [&] {
            Look();
            return Tutorial().IsTutorialCompleted();
        },
        900.0);
    ASSERT_TRUE(done) << "the tutorial is still at " << CurrentStep();

    // Each step came in its turn and, once left, never came back; going hunting may be asked for
    // again while the gate has not been used yet.
    std::vector<std::string> firsts;
    for (const std::string& step : order) {
        if (std::find(firsts.begin(), firsts.end(), step) == firsts.end()) {
            firsts.push_back(step);
        } else if (step != "TravelGate") {
            EXPECT_EQ(step, firsts.back()) << "a step came back";
        }
    }
    EXPECT_EQ(firsts, (std::vector<std::string>{"TravelGate", "FirstCage", "TorchPlace", "FirstPillar", "UpgradeStation"}));
    EXPECT_EQ(Record().PlayerPropertiesValues.GetPropertyLevel(PlayerPropertyType::AttackForce), 2);
    EXPECT_EQ(Record().PlayerPropertiesValues.GetPropertyLevel(PlayerPropertyType::RopeDistance), 2);
    for (const char* step : {"FirstCage", "TorchPlace", "FirstPillar", "UpgradeStation"}) {
        SCOPED_TRACE(step);
        const Seen& look = seen[step];
        EXPECT_TRUE(look.placeShown);
        // The autopilot may already be close when a step can be done; an arrow seen from afar for
        // half a second has turned to it.
        if (look.farFrames >= 30) {
            EXPECT_TRUE(look.arrowPointed);
        }
        EXPECT_TRUE(look.pathOnMesh);
        EXPECT_TRUE(look.pathReached);
    }

    // Once it is over every place shows, the zones go on sale, and the hunt goes on.
    EXPECT_TRUE(FirstCage().eventZone->GetNode().ActiveInHierarchy());
    EXPECT_TRUE(Registry().TorchPlace->BuildBody->ActiveInHierarchy());
    EXPECT_TRUE(ZoneOf(ZoneType::Cage, 0).buyZone->ActiveInHierarchy());
    const int caught = WitchesCaughtSoFar();
    Run(120.0);
    EXPECT_GT(WitchesCaughtSoFar(), caught);
}

}  // namespace
