/*
 * Checks the pool of hub witches, then how a single witch behaves once she is put down. The pool
 * tests raise the level hook or ask for witches directly, and compare the pointers, busy flags and
 * counts that result. The fixture takes one witch from the pool, places her with or without a spot
 * and steps the scene while reading her speed, animation and state. Both halves rest on one rule:
 * a witch is parked and inactive until SetBusy(true), and only then is she counted.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <glm/geometric.hpp>

#include "HubTestRig.h"
#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "hub/GridPoint.h"
#include "hub/WitchInHubBaseState.h"
#include "hub/WitchInHubMoveFireState.h"

namespace {

using hub_test::HubTestRig;

// A receiver for the movement hook; the count shows whether it was raised once or for each witch.
struct MovementCounter {
    int raised = 0;
    void Moved() { ++raised; }
};

// The pool size is shared out in whole numbers: 20 over three kinds gives 6 each and leaves 2
// unmade, and 5 over two gives 2 each. `perKind` holds that expected share.
struct PoolCase {
    const char* name;
    int poolSize;
    std::vector<ResourceType> kinds;
    int perKind;
};

// Test names and failure messages show the case by its name.
void PrintTo(const PoolCase& c, std::ostream* os) {
    *os << c.name;
}

class HubWitchPoolTest : public ::testing::TestWithParam<PoolCase> {};

TEST_P(HubWitchPoolTest, PreparingTheLevelSpreadsThePoolOverTheKindsAndParksEveryWitch) {
    const PoolCase& c = GetParam();
    HubTestRig rig(c.kinds);
    // Set after the rig is built but still in time, because the pool is filled when the level hook
    // is raised below.
    rig.hubWitches->poolSize = c.poolSize;
    MovementCounter counter;
    // Joined after the rig's first frame, so only what preparing the level raises is counted.
    HubWitchersController::WitchMovementAction.Add(&counter, &MovementCounter::Moved);

    GameManager::PrepareLevelAction.Raise();

    const auto& witches = rig.hubWitches->WitchInHubs();
    // The total is the kinds times the share, so 18 and not 20 in the first case. Together with
    // the count per kind below, it leaves no room for a witch of some other kind.
    ASSERT_EQ(witches.size(), c.kinds.size() * static_cast<std::size_t>(c.perKind));
    for (std::size_t k = 0; k < c.kinds.size(); ++k) {
        int ofKind = 0;
        for (const WitchInHub* witch : witches)
            ofKind += witch->ResourceType == c.kinds[k] ? 1 : 0;
        EXPECT_EQ(ofKind, c.perKind) << "kind " << static_cast<int>(c.kinds[k]);
    }
    for (const WitchInHub* witch : witches) {
        EXPECT_FALSE(witch->IsBusy());
        EXPECT_FALSE(witch->GetNode().ActiveSelf()) << "parked witches are inactive";
    }
    // Parked witches are left out of this count, however many the pool holds.
    EXPECT_EQ(rig.hubWitches->WitchsCount(), 0);
    EXPECT_EQ(counter.raised, 1) << "the pool announces itself once, even when empty";
}

// The last argument turns each case's name into part of the test name, so names have to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HubWitchPoolTest,
    ::testing::Values(PoolCase{"TwentyOverThree",
                               20,
                               {ResourceType::Witch_Deer, ResourceType::Witch_Wolf,
                                ResourceType::Witch_Wizard},
                               6},
                      PoolCase{"FiveOverTwo", 5, {ResourceType::Witch_Demon, ResourceType::Witch_Deer}, 2},
                      PoolCase{"NoKinds", 20, {}, 0}),
    [](const ::testing::TestParamInfo<PoolCase>& info) { return std::string(info.param.name); });

TEST(HubWitchersController, RegistersItselfAndReusesParkedWitchesByKind) {
    HubTestRig rig;
    EXPECT_EQ(rig.Registry().HubWitchersController, rig.hubWitches);

    WitchInHub* deer = rig.hubWitches->GetFreeWitchInHub(ResourceType::Witch_Deer);
    ASSERT_NE(deer, nullptr);
    EXPECT_EQ(deer->ResourceType, ResourceType::Witch_Deer);
    // Being handed out does not reserve a witch; until SetBusy(true) the next request gets the
    // same one.
    EXPECT_EQ(rig.hubWitches->GetFreeWitchInHub(ResourceType::Witch_Deer), deer)
        << "parked: handed out again";

    // Neither pointer is needed to take her; the flag alone makes her active and counted.
    deer->SetBusy(true, nullptr, nullptr);
    EXPECT_TRUE(deer->GetNode().ActiveSelf());
    EXPECT_EQ(rig.hubWitches->WitchsCount(), 1);
    WitchInHub* second = rig.hubWitches->GetFreeWitchInHub(ResourceType::Witch_Deer);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, deer) << "a busy witch is never handed out";
    WitchInHub* wolf = rig.hubWitches->GetFreeWitchInHub(ResourceType::Witch_Wolf);
    ASSERT_NE(wolf, nullptr);
    EXPECT_NE(wolf, second) << "nor one of another kind";
    // Deer, second deer and wolf: the repeated request for the parked deer made no new witch.
    EXPECT_EQ(rig.hubWitches->WitchInHubs().size(), 3u);

    deer->SetBusy(false, nullptr, nullptr);
    EXPECT_FALSE(deer->GetNode().ActiveSelf());
    EXPECT_EQ(rig.hubWitches->WitchsCount(), 0);
}

TEST(HubWitchersController, AKindWithoutATemplateIsLoggedAndGivesNoWitch) {
    HubTestRig rig;
    // Created after the rig, so messages from its setup are not in the count.
    hub_test::LogCapture log;
    // The rig registers templates for four witch kinds only, and a torch is not one of them.
    EXPECT_EQ(rig.hubWitches->GetFreeWitchInHub(ResourceType::Torch), nullptr);
    EXPECT_EQ(log.Count("No hub witch template"), 1);
    EXPECT_TRUE(rig.hubWitches->WitchInHubs().empty());
}

// One hub witch standing on the floor, with a spot of her own.
struct HubWitchFixture : ::testing::Test {
    HubTestRig rig;
    engine::Node* spotNode = nullptr;
    std::unique_ptr<GridPoint> spot;
    WitchInHub* witch = nullptr;

    void SetUp() override {
        spotNode = &rig.root->CreateChild("Spot");
        spotNode->SetPosition({4.0f, 0.0f, 2.0f});
        spot = std::make_unique<GridPoint>(*spotNode);
        witch = rig.hubWitches->GetFreeWitchInHub(ResourceType::Witch_Wizard);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // witch without checking her.
        ASSERT_NE(witch, nullptr);
    }
    // Put down at `at` with her spot, as a cage places her.
    void Place(glm::vec3 at, bool withSpot = true) {
        // She is moved before her agent is switched on, so it starts from the right place on the
        // floor. Prepare gives her fresh states before SetBusy makes her active, and the step lets
        // them run once.
        witch->GetNode().SetPosition(at);
        witch->SetAgentEnabled(true);
        witch->Prepare();
        witch->SetBusy(true, withSpot ? spot.get() : nullptr, nullptr);
        rig.Step();
    }
    float DistanceToSpot() const { return glm::distance(witch->GetNode().Position(), spotNode->Position()); }
    float MoveBlend() const {
        const WitchAnimationController* animation = witch->WitchAnimationController;
        // Read from the animator rather than from her speed, so it shows what the animation is
        // really given.
        return animation->Animator()->GetFloat(animation->BlendMoveKey);
    }
};

TEST_F(HubWitchFixture, AWitchAwayFromHerSpotWalksBackAndStands) {
    // About 9.4 units from the spot, from the square root of 8 * 8 + 5 * 5, or a little over three
    // seconds at speed 3.
    Place({-4.0f, 0.0f, -3.0f});
    ASSERT_TRUE(witch->agent->IsOnNavMesh());
    ASSERT_EQ(witch->StateMachine()->CurrentState, witch->BaseState());

    float fastest = 0.0f;
    float highestBlend = 0.0f;
    // Ends only when she is both near and standing, since her speed may be zero before she sets
    // off. The peaks are gathered on the way because both values are back at zero by the end.
    for (int frame = 0; frame < 600 && !(DistanceToSpot() <= 1.0f && witch->MoveSpeed() == 0.0f); ++frame) {
        rig.Step();
        fastest = std::max(fastest, witch->MoveSpeed());
        highestBlend = std::max(highestBlend, MoveBlend());
    }
    // The loop accepts anything within 1.0; this holds her to the state's own reach.
    EXPECT_LE(DistanceToSpot(), WitchInHubBaseState::kSpotReach);
    EXPECT_GT(fastest, 0.5f * HubTestRig::kWitchSpeed);
    EXPECT_GT(highestBlend, 0.5f) << "the animator walked with her";
    // The state's distance may date from slightly before her last movement, hence the tolerance.
    EXPECT_NEAR(witch->BaseState()->Distance(), DistanceToSpot(), 0.2f);

    rig.StepSeconds(1.0);
    EXPECT_EQ(witch->MoveSpeed(), 0.0f) << "at the spot she stands";
    EXPECT_EQ(MoveBlend(), 0.0f);
    // No path is left over that could set her moving again.
    EXPECT_FALSE(witch->agent->HasPath());
}

TEST_F(HubWitchFixture, AWitchWithoutASpotStaysWhereSheIs) {
    Place({-4.0f, 0.0f, -3.0f}, false);
    const glm::vec3 start = witch->GetNode().Position();
    rig.StepSeconds(1.0);
    // The small allowance covers her settling on the floor when the agent is switched on.
    EXPECT_LT(glm::distance(witch->GetNode().Position(), start), 0.05f);
    EXPECT_EQ(witch->MoveSpeed(), 0.0f);
}

TEST_F(HubWitchFixture, PreparingAgainStartsFreshInTheBaseState) {
    Place({-4.0f, 0.0f, -3.0f});
    rig.StepSeconds(0.5);
    // The distance must be above zero here, or finding zero after the second Prepare would prove
    // nothing.
    ASSERT_GT(witch->BaseState()->Distance(), 0.0f);
    witch->Prepare();
    // The state is asked for again instead of being kept from before, because Prepare may have
    // replaced it.
    EXPECT_EQ(witch->StateMachine()->CurrentState, witch->BaseState());
    EXPECT_EQ(witch->BaseState()->Distance(), 0.0f) << "fresh states";
    // Without a claiming guard there is nobody to follow.
    witch->FollowAtGuard();
    // With no guard set on her, the call leaves her in the base state.
    EXPECT_EQ(witch->StateMachine()->CurrentState, witch->BaseState());
}

}  // namespace
