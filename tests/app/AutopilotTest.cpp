/*
 * Lets the autopilot play whole journeys and judges them by the saved record, the hero's place and
 * the touches made. The journeys clear the tutorial, return home with a full backpack, and face a
 * covered screen on which no progress may happen. Every wait has a limit, so a stuck pilot fails
 * the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/prefs/PrefStore.h"
#include "engine/ui/Image.h"
#include "journeys/HuntJourney.h"
#include "persistence/PlayerStorage.h"

namespace {

using AutopilotJourney = HuntJourney;

TEST_F(AutopilotJourney, ClearsTheTutorialFromANewPlayerAndTheSaveHoldsTheNextWorldLevel) {
    Open(true);
    ASSERT_TRUE(RunUntil(
        [&] { return Level().WorldLevel >= 2 && Playing() && Hero().CurrencyWorld() == WorldType::Hub; },
        240.0));
    // Ending the game quits it (which saves) and lets go of its data folder.
    session.reset();

    // Read straight from the store, as the next start would.
    engine::PrefStore store(dir.Path());
    // With exceptions turned off, bad text gives a discarded value, which the next assertion
    // reports as a plain failure.
    const auto document = nlohmann::json::parse(store.Get(PlayerStorage().saveKeyString), nullptr, false);
    ASSERT_TRUE(document.is_object());
    // The keys are matched literally, angle brackets included, so renaming them in the save format
    // breaks this test.
    const auto& level = document["<PlayerWorld>k__BackingField"]["<PlayerLevel>k__BackingField"];
    EXPECT_GE(level["<WorldLevel>k__BackingField"].get<int>(), 2);
    EXPECT_EQ(level["<WorldType>k__BackingField"].get<int>(), static_cast<int>(WorldType::Level_01));
}

TEST_F(AutopilotJourney, HuntsUntilTheBackpackIsFullThenTakesTheHomeButton) {
    ClearTheTutorial();
    // Empty the bag, as the cages would.
    PlayerInventory& inventory = Record().PlayerInventory;
    for (ResourceType kind : {ResourceType::Witch_Deer, ResourceType::Witch_Demon, ResourceType::Witch_Wizard,
                              ResourceType::Witch_Wolf})
        inventory.DropResource(kind, inventory.GetResourceCount(kind));
    // The record was changed directly, so the backpack has to be told to catch up with it.
    Hero().Backpack()->UpdateBackpack();

    TravelToTheLocation();
    const int inLocation = Level().RemainingWitches;
    const int capacity = Hero().Backpack()->backpackSize;
    // With fewer witches the location could be cleared before the bag fills, and the trip home
    // would prove nothing about a full bag.
    ASSERT_GT(inLocation, capacity) << "the location must hold more witches than the bag takes";
    StartPilot();
    ASSERT_TRUE(RunUntil([&] { return Playing() && Hero().CurrencyWorld() == WorldType::Hub; }, 150.0));
    EXPECT_EQ(WitchesHeld(Record()), capacity);
    // Each witch held is one fewer in the location: 12 there and room for 5 would leave 7.
    EXPECT_EQ(Level().RemainingWitches, inLocation - capacity);
    EXPECT_EQ(Level().WorldType, WorldType::Level_01) << "the location is not cleared";
    EXPECT_GE(pilot->Taps(), 1);
}

TEST_F(AutopilotJourney, ActsOnlyThroughTouches) {
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    // A sheet over the whole screen takes every touch.
    engine::Node& canvas = *session->Scene().Root().Find("Canvas");
    session->Scene().Instantiate(
        [](engine::Node& sheet) {
            sheet.AddComponent<engine::UIRect>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
            // The sheet is invisible, yet it still has to catch the touches.
            sheet.AddComponent<engine::Image>().color = engine::Color::Clear();
        },
        &canvas, "Sheet");
    const glm::vec3 start = Hero().GetNode().Position();
    const int witches = Level().RemainingWitches;
    StartPilot();
    Run(20.0);
    // Without this check a pilot that did nothing at all would pass the test too.
    EXPECT_GT(pilot->Touches(), 0) << "the pilot tried to play";
    EXPECT_LT(glm::distance(Hero().GetNode().Position(), start), 0.05f);
    EXPECT_EQ(session->Counters().Shots(), 0);
    EXPECT_EQ(Level().RemainingWitches, witches);
}

}  // namespace
