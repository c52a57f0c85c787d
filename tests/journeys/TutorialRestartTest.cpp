/*
 * Starts a journey game, edits its live player record to look like an older save, calls Open() to
 * start the game again and checks what the new game makes of it. The first tests look at the
 * tutorial: which steps count as done, which one is current and which places show. A further test
 * follows the coin top-up across two restarts. The settings tests tap a toggle and read the stored
 * document straight from disk. Record edits must come before Open(), and assertions wait until
 * Playing() holds again.
 */
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "effects/SoundManager.h"
#include "effects/VibrationController.h"
#include "hub/TorchPlace.h"
#include "journeys/TutorialJourney.h"
#include "persistence/PlayerCage.h"
#include "persistence/PlayerFire.h"
#include "support/RowsOnDisk.h"
#include "ui/InfoBarController.h"

namespace {

using Steps = std::vector<std::string>;

// What a save written before a restart shows of the tutorial's places.
struct SavedWorld {
    // Becomes the last part of the GoogleTest name, so it has to be unique in the suite and free
    // of spaces.
    const char* name;
    bool travelled;
    bool cageHeldWitches;
    bool torchOwned;
    bool pillarBurned;
    int attackForce;
    Steps completed;
    // The step the restarted tutorial should stand on. It can also appear in completed, as in
    // AllButTheRope, where UpgradeStation is listed as done and is current as well.
    const char* current;
};

// Test names and failure messages show the case by its name.
void PrintTo(const SavedWorld& w, std::ostream* os) {
    *os << w.name;
}

// TutorialJourney is already a fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second ::testing::Test base.
class TutorialRestart : public TutorialJourney, public ::testing::WithParamInterface<SavedWorld> {};

TEST_P(TutorialRestart, ResumesWithTheStepsTheSavedWorldShowsDone) {
    const SavedWorld& world = GetParam();
    // The first game has to be running before its record is edited.
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    PlayerWorld& saved = Record().PlayerWorld;
    saved.PlayerLevel.WorldType = WorldType::Level_01;
    saved.PlayerLevel.WorldLevel = 2;
    if (world.travelled) saved.SetCompletedTeleportToWitches();
    if (world.cageHeldWitches) saved.GetCageData(0).TotalLoaded = 2;
    if (world.torchOwned) {
        // Owned once and all spent: the record keeps the item at 0.
        Record().PlayerInventory.AddResource(ResourceType::Torch, 1);
        Record().PlayerInventory.DropResource(ResourceType::Torch, 1);
    }
    if (world.pillarBurned) saved.GetFireData(0).TotalPlaced = 1;
    // Force 1 leaves UpgradeStation out of the completed steps in the table below, while force 2
    // puts it in.
    Record().PlayerPropertiesValues.UpgradeProperty(PlayerPropertyType::AttackForce, world.attackForce);

    Open();
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    // The saved level is Level_01, yet the hero has to start in the hub, where the tutorial's
    // places stand.
    ASSERT_EQ(Hero().CurrencyWorld(), WorldType::Hub);
    EXPECT_EQ(CompletedSteps(), world.completed);
    EXPECT_FALSE(Tutorial().IsTutorialCompleted());
    EXPECT_EQ(CurrentStep(), world.current);
    // The gate shows while going hunting is the step.
    EXPECT_EQ(session->Scene().Root().Find("CatchWitchersPoint")->Find("Body")->ActiveInHierarchy(),
              std::string(world.current) == "TravelGate");
    // A place whose step has not come yet stays hidden; one already learned shows.
    const std::string current = world.current;
    // In the Travelled case no cage was loaded but FirstCage is current, so the cage zone shows,
    // while the torch place has neither reason and stays hidden. In CageLoaded the cage shows
    // because it was learned and the torch place because it is current.
    EXPECT_EQ(FirstCage().eventZone->GetNode().ActiveInHierarchy(), world.cageHeldWitches || current == "FirstCage");
    EXPECT_EQ(Registry().TorchPlace->BuildBody->ActiveInHierarchy(), world.torchOwned || current == "TorchPlace");
}

// The saves follow the order of the steps, and a later one keeps the facts of those before it.
// CageTorchAndPillar adds two facts at once, so its current step jumps from TorchPlace to
// UpgradeStation.
INSTANTIATE_TEST_SUITE_P(
    Saves, TutorialRestart,
    ::testing::Values(SavedWorld{"NeverTravelled", false, false, false, false, 1, {}, "TravelGate"},
                      SavedWorld{"Travelled", true, false, false, false, 1, {"TravelGate"}, "FirstCage"},
                      SavedWorld{"CageLoaded", true, true, false, false, 1, {"TravelGate", "FirstCage"}, "TorchPlace"},
                      SavedWorld{"CageTorchAndPillar", true, true, true, true, 1,
                                 {"TravelGate", "FirstCage", "TorchPlace", "FirstPillar"}, "UpgradeStation"},
                      SavedWorld{"AllButTheRope", true, true, true, true, 2,
                                 {"TravelGate", "FirstCage", "TorchPlace", "FirstPillar", "UpgradeStation"},
                                 "UpgradeStation"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the AllButTheRope save, this one also has the rope distance raised to 2, which is what
// completes the tutorial.
TEST_F(TutorialJourney, ASavedWorldWithEveryStepDoneEndsTheTutorialAndShowsEveryPlace) {
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    PlayerWorld& saved = Record().PlayerWorld;
    saved.PlayerLevel.WorldType = WorldType::Level_01;
    saved.SetCompletedTeleportToWitches();
    // One loaded witch is enough to count the cage as learned; the restart cases use 2.
    saved.GetCageData(0).TotalLoaded = 1;
    saved.GetFireData(0).TotalPlaced = 1;
    Record().PlayerInventory.AddResource(ResourceType::Torch, 2);
    Record().PlayerPropertiesValues.UpgradeProperty(PlayerPropertyType::AttackForce, 2);
    Record().PlayerPropertiesValues.UpgradeProperty(PlayerPropertyType::RopeDistance, 2);
    Open();
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    EXPECT_TRUE(Tutorial().IsTutorialCompleted());
    EXPECT_TRUE(FirstCage().eventZone->GetNode().ActiveInHierarchy());
    EXPECT_TRUE(Registry().TorchPlace->BuildBody->ActiveInHierarchy());
    EXPECT_TRUE(ZoneOf(ZoneType::Cage, 0).buyZone->ActiveInHierarchy());
    EXPECT_TRUE(ZoneOf(ZoneType::Fire, 0).buyZone->ActiveInHierarchy());
    // Over: no arrow and no marker, even where going hunting would be the next thing to do.
    Run(1.0);
    EXPECT_FALSE(Arrow().IsShown());
    EXPECT_FALSE(Arrow().tutorialTargetArrow->IsShown());
}

// The save's coin top-up for a player who burned the first pillar runs only during the tutorial.
TEST_F(TutorialJourney, TheTutorialCoinTopUpStopsOnceTheTutorialIsCompleted) {
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    PlayerWorld& saved = Record().PlayerWorld;
    saved.PlayerLevel.WorldType = WorldType::Level_01;
    saved.GetFireData(0).TotalPlaced = 1;
    // With the pillar burned and 19 coins held, the next save during the tutorial has to add
    // kTutorialCoinTopUp once.
    Record().PlayerInventory.AddResource(ResourceType::Coin, 19);
    Open();
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    ASSERT_FALSE(Tutorial().IsTutorialCompleted());
    SavedNow();
    EXPECT_EQ(Coins(), 19 + PlayerStorage::kTutorialCoinTopUp);

    // The rest of the tutorial done; then spent down below the floor again.
    Record().PlayerWorld.SetCompletedTeleportToWitches();
    Record().PlayerWorld.GetCageData(0).TotalLoaded = 1;
    Record().PlayerInventory.AddResource(ResourceType::Torch, 1);
    Record().PlayerPropertiesValues.UpgradeProperty(PlayerPropertyType::AttackForce, 2);
    Record().PlayerPropertiesValues.UpgradeProperty(PlayerPropertyType::RopeDistance, 2);
    Open();
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    ASSERT_TRUE(Tutorial().IsTutorialCompleted());
    // Dropping the balance less 5 leaves exactly 5 coins, whatever the earlier top-up and the
    // restart left in the purse.
    Record().PlayerInventory.DropResource(ResourceType::Coin, Coins() - 5);
    // Saved twice, so that neither the first save after completion nor a repeated one may add
    // coins.
    SavedNow();
    SavedNow();
    EXPECT_EQ(Coins(), 5);
}

struct Toggle {
    // Serves as the test name and also as the middle of the stored key, so it must match the
    // spelling used in the saved document.
    const char* name;
    // Pointers to members let one test body reach a different button and setting for each case.
    engine::Button* InfoBarController::*button;
    bool PlayerData::*setting;
};

void PrintTo(const Toggle& t, std::ostream* os) {
    *os << t.name;
}

class SettingsToggle : public TutorialJourney, public ::testing::WithParamInterface<Toggle> {
protected:
    // Looked up through session at each call, so a test that calls Open() gets the bar of the game
    // running now.
    InfoBarController& Bar() { return *session->Scene().Root().GetComponentInChildren<InfoBarController>(); }
    // The document as a game killed now leaves it: read from the file, nothing saved first.
    nlohmann::json StoredAfterKill() {
        // The stored row is itself a JSON text. Text that does not parse throws, which GoogleTest
        // reports as a failure of the test.
        return nlohmann::json::parse(RowsOnDisk(Assets().Prefs().FilePath())[Assets().playerStorage.saveKeyString]);
    }
};

TEST_P(SettingsToggle, ATapSurvivesAKillRightAfterIt) {
    const Toggle& toggle = GetParam();
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    ASSERT_TRUE(Bar().container->ActiveInHierarchy()) << "the bar shows over the head-up display";
    Run(0.5);
    Tap(*Bar().settingsButton);
    Run(0.5);
    // The member pointer yields an engine::Button*, and the outer parentheses make the dereference
    // apply to that pointer and not to the bar.
    engine::Button& button = *(Bar().*toggle.button);
    ASSERT_TRUE(button.GetNode().ActiveInHierarchy());
    Tap(button);
    // One tap has to leave the setting off, so the test relies on a new record having it on.
    EXPECT_FALSE(Record().*toggle.setting);

    const nlohmann::json stored = StoredAfterKill();
    // For Music this gives "isMusicOn".
    const std::string key = std::string("is") + toggle.name + "On";
    // Checked first because stored is const, and operator[] on a const JSON object requires the
    // key to exist.
    ASSERT_TRUE(stored.contains(key)) << stored.dump();
    EXPECT_FALSE(stored[key].get<bool>());
    // The next game starts with it off, and a second tap turns it on again at once.
    Open();
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    EXPECT_FALSE(Record().*toggle.setting);
    Run(0.5);
    Tap(*Bar().settingsButton);
    Run(0.5);
    // The button is fetched again, since the reference taken above belongs to the game before
    // Open().
    Tap(*(Bar().*toggle.button));
    EXPECT_TRUE(StoredAfterKill()[key].get<bool>());
}

INSTANTIATE_TEST_SUITE_P(Toggles, SettingsToggle,
                         ::testing::Values(Toggle{"Music", &InfoBarController::musicButton, &PlayerData::IsMusicOn},
                                           Toggle{"Sound", &InfoBarController::soundButton, &PlayerData::IsSoundOn},
                                           Toggle{"Vibration", &InfoBarController::vibrationButton,
                                                  &PlayerData::IsVibrationOn}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
