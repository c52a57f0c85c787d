/*
 * Plays the hunt from the player's side and compares the saved record, the live scene and the
 * panels with each other. The first test looks at a fresh start, the second lets the autopilot
 * clear the tutorial and then reopens the game, and the third travels to the next location and
 * taps the home button. Witch counts are taken before the action under test, since clearing a
 * level or changing worlds alters the values they are compared with.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "journeys/HuntJourney.h"

namespace {

TEST_F(HuntJourney, ANewPlayerStartsInTheTutorialLocation) {
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    // Half a second, or 30 steps, for the hero, witches and panels to settle after the game panel
    // shows.
    Run(0.5);
    EXPECT_EQ(Hero().CurrencyWorld(), WorldType::Tutorial);
    // The leading colons are needed because the fixture's Level method hides the type of the same
    // name.
    const ::Level* level = Registry().LocationController->CurrencyLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->WorldType, WorldType::Tutorial);
    EXPECT_LT(glm::distance(Hero().GetNode().Position(), level->SpawnPoint->Position()), 0.5f);

    const int witches = Level().RemainingWitches;
    EXPECT_GT(witches, 0);
    EXPECT_EQ(Registry().WitchesController->Count(), witches);
    // The tutorial has no home button, so the bag must take every witch of it.
    EXPECT_LE(witches, Hero().Backpack()->backpackSize);

    const GamePanelController& panel = Panel<GamePanelController>();
    EXPECT_FALSE(panel.btHome->GetNode().ActiveSelf());
    EXPECT_TRUE(panel.inLevelContainer->GetNode().ActiveInHierarchy());
    // Remaining over total: with 3 witches and none caught the text is "3/3".
    EXPECT_EQ(Counter().countWitchText->text, std::to_string(witches) + "/" + std::to_string(witches));
    const Resource* kind = Assets().resourcesStorage.Resources.GetResource(level->WitcherSpawnTypes.front());
    EXPECT_EQ(Counter().witchersIcon->sprite, kind->Icon->Name());
    EXPECT_TRUE(panel.offScreenIndicator->IsActiveAndEnabled());
    EXPECT_EQ(panel.offScreenIndicator->targets.size(), static_cast<std::size_t>(witches));
}

TEST_F(HuntJourney, TheJoystickCatchesEveryWitchAndTheLevelEndMovesOnToLevelOne) {
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    // Read before the pilot starts, because clearing the level replaces this number with the next
    // level's count, as checked below.
    const int witches = Level().RemainingWitches;
    StartPilot();
    ASSERT_TRUE(RunUntil([&] { return Panel<LevelEndPanel>().IsShown(); }, 150.0));

    EXPECT_EQ(WitchesHeld(Record()), witches) << "every tutorial witch is in the bag";
    EXPECT_EQ(Registry().WitchesController->Count(), 0);
    // A shot may miss, so the number of witches is just the lower bound.
    EXPECT_GE(session->Counters().Shots(), witches);
    EXPECT_TRUE(Panel<LevelEndPanel>().hand->GetNode().ActiveSelf())
        << "the first clearing points at the way home";
    EXPECT_EQ(Level().WorldLevel, 2);
    EXPECT_EQ(Level().WorldType, WorldType::Level_01);
    EXPECT_EQ(Level().RemainingWitches,
              Assets().gameStorage.GameParameters().Balance.GetWitchersCountByCurrencyLevel());
    // The record is already one level ahead while the hero still stands in the tutorial's
    // location.
    EXPECT_EQ(Registry().LocationController->CurrencyLevel()->WorldType, WorldType::Tutorial)
        << "the level copy changes on the next trip";

    // The pilot takes the panel's button; the hero arrives in the hub with the witches on its back.
    ASSERT_TRUE(RunUntil([&] { return Playing() && Hero().CurrencyWorld() == WorldType::Hub; }, 10.0));
    const LocationController& locations = *Registry().LocationController;
    EXPECT_LT(glm::distance(Hero().GetNode().Position(), locations.HubSpawnPosition()->Position()), 0.5f);
    EXPECT_EQ(Hero().Backpack()->Count(), witches);
    const GamePanelController& panel = Panel<GamePanelController>();
    EXPECT_FALSE(panel.inLevelContainer->GetNode().ActiveSelf());
    EXPECT_FALSE(panel.btHome->GetNode().ActiveInHierarchy()) << "no way home from home";
    EXPECT_FALSE(panel.offScreenIndicator->Enabled());

    // What was won is saved.
    Open();
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    EXPECT_EQ(Level().WorldLevel, 2);
    EXPECT_EQ(Level().WorldType, WorldType::Level_01);
    EXPECT_EQ(WitchesHeld(Record()), witches);
    EXPECT_EQ(Hero().CurrencyWorld(), WorldType::Hub) << "only the tutorial is entered at start";
}

TEST_F(HuntJourney, TheHomeButtonBringsTheHeroBackWithTheWitchesInTheBackpack) {
    ClearTheTutorial();
    const int witches = WitchesHeld(Record());
    ASSERT_GT(witches, 0);

    TravelToTheLocation();
    EXPECT_EQ(Hero().CurrencyWorld(), WorldType::Level_01);
    EXPECT_EQ(Registry().LocationController->CurrencyLevel()->WorldType, WorldType::Level_01);
    // Nothing has been caught on this trip yet, so both numbers are the full count.
    EXPECT_EQ(Counter().countWitchText->text,
              std::to_string(Level().RemainingWitches) + "/" + std::to_string(Level().RemainingWitches));

    GamePanelController& panel = Panel<GamePanelController>();
    ASSERT_TRUE(panel.btHome->GetNode().ActiveInHierarchy());
    EXPECT_TRUE(panel.btHome->interactable);
    // The hand points at the button exactly when the backpack is full.
    EXPECT_EQ(panel.btHomeTutorialHand->GetNode().ActiveSelf(), Hero().Backpack()->IsFull());
    Tap(*panel.btHome);
    ASSERT_TRUE(RunUntil([&] { return Playing() && Hero().CurrencyWorld() == WorldType::Hub; }, 10.0));
    // The witches on the back and those in the record are counted separately, and both must come
    // through the trip unchanged.
    EXPECT_EQ(Hero().Backpack()->Count(), witches);
    EXPECT_EQ(WitchesHeld(Record()), witches);
    EXPECT_LT(glm::distance(Hero().GetNode().Position(),
                            Registry().LocationController->HubSpawnPosition()->Position()),
              0.5f);
}

}  // namespace
