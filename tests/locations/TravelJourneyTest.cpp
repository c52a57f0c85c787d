/*
 * Plays one long journey through a whole game: a pilot clears the tutorial, the hero returns to
 * the hub, travels to level one, goes home and travels again. The first trip has to replace the
 * cleared copy with a filled level one, and the second has to find that same copy with the same
 * number of witches.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "content/LevelContent.h"
#include "journeys/HuntJourney.h"
#include "locations/Level.h"
#include "locations/LocationController.h"
#include "ui/GamePanelController.h"
#include "ui/LevelEndPanel.h"
#include "witches/WitchesController.h"

namespace {

// The hunt journey's game, with the trip through the hub's travel point.
struct TravelJourney : HuntJourney {
    // Written as ::Level because the fixture's own Level() hides the type name inside this class.
    const ::Level* Copy() { return Registry().LocationController->CurrencyLevel(); }
    // The walk has to succeed before the wait begins. Waiting for Playing() as well as for a world
    // other than the hub keeps the test from going on in the middle of the transition.
    bool TravelFromTheHub() {
        return WalkTo(LevelContent::kTravelPointPosition, 8.0) &&
               RunUntil([&] { return Playing() && Hero().CurrencyWorld() != WorldType::Hub; }, 5.0);
    }
};

TEST_F(TravelJourney, AfterTheTutorialTheTravelPointLeadsToLevelOneAndBackWithoutRespawning) {
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    const ::Level* tutorial = Copy();
    ASSERT_EQ(tutorial->WorldType, WorldType::Tutorial);
    StartPilot();
    ASSERT_TRUE(RunUntil([&] { return Panel<LevelEndPanel>().IsShown(); }, 150.0))
        << "the tutorial is cleared";
    ASSERT_TRUE(RunUntil([&] { return Playing() && Hero().CurrencyWorld() == WorldType::Hub; }, 10.0));
    // The pilot is dropped so that the walking and tapping below are the test's own.
    pilot.reset();
    EXPECT_EQ(Level().WorldType, WorldType::Level_01);
    EXPECT_EQ(Copy(), tutorial) << "the cleared copy waits for the next trip";

    ASSERT_TRUE(TravelFromTheHub());
    const ::Level* levelOne = Copy();
    ASSERT_NE(levelOne, nullptr);
    EXPECT_EQ(levelOne->WorldType, WorldType::Level_01);
    EXPECT_EQ(Hero().CurrencyWorld(), WorldType::Level_01);
    EXPECT_LT(glm::distance(Hero().GetNode().Position(), levelOne->SpawnPoint->Position()), 0.5f);
    EXPECT_EQ(Registry().LocationController->container->ChildCount(), 1u);
    const int witches = Level().RemainingWitches;
    EXPECT_GT(witches, 3);
    EXPECT_EQ(Registry().WitchesController->Count(), witches);
    EXPECT_FALSE(Registry().WitchesController->InProgressLoading);

    // Home and back again: the same copy and the same witches.
    GamePanelController& hud = Panel<GamePanelController>();
    // The home button is not tappable at once after arrival, and an early tap would do nothing.
    ASSERT_TRUE(RunUntil([&] { return hud.btHome->interactable; }, 2.0));
    Tap(*hud.btHome);
    ASSERT_TRUE(RunUntil([&] { return Playing() && Hero().CurrencyWorld() == WorldType::Hub; }, 5.0));
    ASSERT_TRUE(TravelFromTheHub());
    EXPECT_EQ(Copy(), levelOne);
    EXPECT_EQ(Registry().WitchesController->Count(), witches);
}

}  // namespace
