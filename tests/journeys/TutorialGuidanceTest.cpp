/*
 * Checks how the tutorial guides the player to the torch place: the arrow by the hero, the marker
 * over the step and the line along the navigation mesh. The fixture puts the game at that step,
 * and the tests look at the guidance from afar, then from close by, and after the torches are
 * taken.
 */
#include <glm/geometric.hpp>

#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavigationWorld.h"
#include "hub/TorchPlace.h"
#include "journeys/TutorialJourney.h"
#include "persistence/PlayerCage.h"
#include "tutorial/TutorialTargetPillar.h"

namespace {

// Distance on the floor; the marker floats above its step, so height must not count.
float Across(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Home with a witch on the back and the cage's step done: the torch place is the step.
struct TorchStep : TutorialJourney {
    void SetUp() override {
        TutorialJourney::SetUp();
        ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
        // One witch loaded in total marks the cage's step as done. It is set once the record
        // exists and before the hub start, so that the torch place comes next.
        Record().PlayerWorld.GetCageData(0).TotalLoaded = 1;
        StartInTheHubWith({ResourceType::Witch_Deer});
        ASSERT_EQ(CurrentStep(), "TorchPlace");
    }
    glm::vec3 TorchZone() { return Registry().TorchPlace->eventZone->GetNode().Position(); }
};

TEST_F(TorchStep, TheArrowTurnsToTheStepTheMarkerFloatsOverItAndTheLineFollowsTheMesh) {
    EXPECT_TRUE(Registry().TorchPlace->BuildBody->ActiveInHierarchy()) << "its place shows with its step";
    Run(2.0);
    ASSERT_TRUE(Arrow().IsShown());
    const glm::vec3 towards = TorchZone() - Arrow().GetNode().Position();
    const glm::vec3 forward = Arrow().GetNode().Forward();
    // Both directions are flattened to the floor. A dot product above 0.98 means the arrow is less
    // than about 11.5 degrees off.
    EXPECT_GT(glm::dot(glm::normalize(glm::vec2(forward.x, forward.z)), glm::normalize(glm::vec2(towards.x, towards.z))),
              0.98f);
    ASSERT_TRUE(Arrow().tutorialTargetArrow->IsShown());
    EXPECT_LT(Across(Arrow().tutorialTargetArrow->GetNode().Position(), TorchZone()), 0.01f);

    const std::vector<glm::vec3>& line = Path().ResultPath();
    ASSERT_GE(line.size(), 2u);
    // The line has to run from the hero to the step, with a unit of tolerance at each end.
    EXPECT_LT(Across(line.front(), Hero().GetNode().Position()), 1.0f);
    EXPECT_LT(Across(line.back(), TorchZone()), 1.0f);
    const engine::NavigationWorld& navigation = *engine::NavigationWorld::Of(session->Scene());
    for (const glm::vec3& point : line) {
        engine::NavMeshHit hit;
        EXPECT_TRUE(navigation.SamplePosition(point, hit, 0.5f, -1)) << "a corner off the mesh";
    }
}

TEST_F(TorchStep, CloseToTheStepTheArrowHidesAndTheMarkerStaysThenTakingTorchesMovesOn) {
    // Beside the floor zone, not in it.
    const glm::vec3 beside = TorchZone() + glm::vec3(0.0f, 0.0f, -1.6f);
    // The walk may end 0.4 units short or wide, so the hero stops between 1.2 and 2.0 units from
    // the zone's centre.
    ASSERT_TRUE(WalkTo(beside, 10.0));
    Run(1.0);
    EXPECT_FALSE(Arrow().IsShown());
    EXPECT_TRUE(Arrow().tutorialTargetArrow->IsShown());

    ASSERT_TRUE(WalkTo(TorchZone(), 10.0));
    ASSERT_TRUE(RunUntil([&] { return CurrentStep() == "FirstPillar"; }, 5.0)) << "the torches were not taken";
    // Torches in hand but no witch on the pillar: the step cannot be done, nothing leads to it.
    Run(2.0);
    EXPECT_FALSE(Arrow().IsShown());
    EXPECT_FALSE(Arrow().tutorialTargetArrow->IsShown());
    EXPECT_FALSE(FirstPillar().IsBusy());
    const auto* pillarStep = FirstPillar().GetNode().GetComponentInChildren<TutorialTargetPillar>();
    ASSERT_NE(pillarStep, nullptr);
    // The step is current but cannot be completed yet, which is why arrow and marker are both
    // hidden.
    EXPECT_FALSE(pillarStep->CanCompleted);
}

}  // namespace
