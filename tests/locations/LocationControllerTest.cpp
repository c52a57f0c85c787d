/*
 * Checks when the hunting level in the scene is replaced and how the hub's travel spot takes the
 * hero there. The player record names the wanted world, while LocationController holds the copy
 * that is built; the two may differ until GetCurrencyLevel() or LoadLevel() is called. A real
 * change swaps the copy and starts spawning, and the spot then moves the hero to the new copy's
 * spawn point. Failed lookups are checked through captured log lines.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "content/LevelContent.h"
#include "hub/BarEventZone.h"
#include "locations/CatchWitchersPoint.h"
#include "ui/UIController.h"
#include "witches/WitchTestRig.h"

namespace {

using witch_test::LogCapture;
using witch_test::TestLevel;
using witch_test::WitchTestRig;

// The second level differs in witch kind and floor size, so a test can tell from the witches and
// their positions which level was filled.
std::vector<TestLevel> TwoLevels() {
    TestLevel first;
    first.world = WorldType::Level_01;
    TestLevel second;
    second.world = WorldType::Level_02;
    second.kinds = {ResourceType::Witch_Wolf};
    second.halfSize = 12.0f;
    second.spawnRange = 8.0f;
    return {first, second};
}

// The travel point in a small hub at the scene origin.
struct TravelRig {
    WitchTestRig rig;
    CatchWitchersPoint* point = nullptr;
    std::vector<UIPanelType> panels;
    std::vector<WorldType> worlds;

    // Records panel and world events in the order they arrive, so tests can compare whole
    // sequences and notice a repeated event.
    struct Probe {
        TravelRig* owner;
        void Panel(UIPanelType type) { owner->panels.push_back(type); }
        void World(WorldType world) { owner->worlds.push_back(world); }
    } probe{this};

    explicit TravelRig(int remaining = 3) : rig(TwoLevels(), remaining) {
        // The hub has to be built before the constructor body looks the point up by name.
        rig.scene.Instantiate([&](engine::Node& hub) { LevelContent::BuildTravelPoint(hub, rig.assets); },
                              nullptr, "Hub");
        point = rig.scene.Root().Find("CatchWitchersPoint")->GetComponent<CatchWitchersPoint>();
        UIController::ShowUIPanelAloneAction.Add(&probe, &Probe::Panel);
        PlayerController::ChangedWorldAction.Add(&probe, &Probe::World);
    }
    // The hero stands on the travel spot until it fires.
    void StandOnTheSpot() {
        // Placed directly, without walking, so the time that follows is spent standing on the
        // spot.
        rig.hero->GetNode().SetPosition(LevelContent::kTravelPointPosition);
        rig.StepSeconds(0.7);
    }
};

TEST(LocationController, LoadingTheWorldThatIsThereChangesNothing) {
    WitchTestRig rig(TwoLevels());
    Level* copy = rig.locations->CurrencyLevel();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->WorldType, WorldType::Level_01);
    EXPECT_EQ(copy->GetNode().Parent(), rig.locations->container);
    EXPECT_TRUE(rig.navigation.HasArea(LocationController::kNavigationArea));
    EXPECT_EQ(rig.assets.dependencyContainer.LocationController, rig.locations);

    rig.locations->LoadLevel();
    EXPECT_EQ(rig.locations->GetCurrencyLevel(), copy);
    // Replaced copies leave at the end of a frame, so a wrongly made second copy or a destroyed
    // first one would show after this step.
    rig.Step();
    EXPECT_EQ(rig.locations->container->ChildCount(), 1u);
    EXPECT_FALSE(copy->GetNode().IsDestroyed());
    EXPECT_FALSE(rig.witches->InProgressLoading) << "no spawning without a change";
}

TEST(LocationController, AChangedWorldReplacesTheCopyAndRefillsItWithWitches) {
    WitchTestRig rig(TwoLevels());
    Level* old = rig.locations->CurrencyLevel();
    rig.Record().SetWorld(WorldType::Level_02, 4);
    EXPECT_EQ(rig.locations->CurrencyLevel(), old) << "nothing happens until someone asks for the level";

    // CurrencyLevel() just reports the copy that exists; GetCurrencyLevel() compares it with the
    // record and loads when they differ.
    Level* fresh = rig.locations->GetCurrencyLevel();
    ASSERT_NE(fresh, nullptr);
    // The old copy lives until the end of the frame, so its address cannot have been reused and
    // the comparison is meaningful.
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->WorldType, WorldType::Level_02);
    EXPECT_TRUE(rig.witches->InProgressLoading);
    rig.StepSeconds(0.6);
    EXPECT_EQ(rig.locations->container->ChildCount(), 1u) << "the old copy is gone at the end of the frame";
    EXPECT_EQ(rig.witches->Count(), 4);
    for (Witch* witch : rig.witches->AliveWitches()) {
        EXPECT_EQ(witch->ResourceType(), ResourceType::Witch_Wolf);
        const glm::vec3 offset = witch->GetNode().Position() - rig.Centre();
        // The floor is square, so the larger of the two axis offsets counts: (11, -9) gives 11 and
        // fits within 12.
        EXPECT_LE(std::max(std::abs(offset.x), std::abs(offset.z)), 12.0f) << "on the new, smaller floor";
    }

    // Changing the remaining count alone is no change of world, so the 4 witches already there
    // must not become 6.
    rig.Record().RemainingWitches = 6;
    EXPECT_EQ(rig.locations->GetCurrencyLevel(), fresh);
    EXPECT_FALSE(rig.witches->InProgressLoading) << "asking again without a change does not respawn";
    rig.StepSeconds(0.5);
    EXPECT_EQ(rig.witches->Count(), 4);
}

TEST(LocationController, AWorldWithoutATemplateLeavesNoLevelAndSaysSo) {
    LogCapture log;
    WitchTestRig rig(TwoLevels());
    rig.Record().SetWorld(WorldType::Level_04, 3);
    EXPECT_EQ(rig.locations->GetCurrencyLevel(), nullptr);
    EXPECT_EQ(log.Count("No level template for Level_04"), 1);
    rig.StepSeconds(0.5);
    // The witches of the earlier level must not outlive it when the new world has no template.
    EXPECT_EQ(rig.witches->Count(), 0);
    EXPECT_FALSE(rig.witches->InProgressLoading);
}

TEST(LocationController, NoRecordNoLevel) {
    LogCapture log;
    WitchTestRig rig(TwoLevels());
    // With no record there is no wanted world to compare with, so the load has to log and leave
    // the scene alone.
    rig.assets.playerStorage.ConcretePlayerData.reset();
    rig.locations->LoadLevel();
    EXPECT_EQ(log.Count("no player record"), 1);
    EXPECT_NE(rig.locations->CurrencyLevel(), nullptr) << "the copy in the scene stays";
}

TEST(CatchWitchersPoint, StandingOnTheSpotCarriesTheHeroToTheLevel) {
    TravelRig travel;
    travel.rig.Record().WorldType = WorldType::Level_01;
    // Has to be false at the start, or the last check could not show that the trip set it.
    ASSERT_FALSE(travel.rig.assets.playerStorage.ConcretePlayerData->PlayerWorld.IsUsedTeleportToWitches);
    travel.StandOnTheSpot();

    // Compared as a whole list, so the panel must have been requested exactly once.
    EXPECT_EQ(travel.panels, (std::vector<UIPanelType>{UIPanelType::ChangeLocation}));
    Level* level = travel.rig.locations->CurrencyLevel();
    EXPECT_EQ(travel.point->LastLevel(), level);
    EXPECT_LT(glm::distance(travel.rig.hero->GetNode().Position(), level->SpawnPoint->Position()), 0.05f);
    EXPECT_EQ(travel.rig.hero->CurrencyWorld(), WorldType::Level_01);
    EXPECT_EQ(travel.worlds, (std::vector<WorldType>{WorldType::Level_01}));
    EXPECT_TRUE(travel.rig.assets.playerStorage.ConcretePlayerData->PlayerWorld.IsUsedTeleportToWitches);
}

TEST(CatchWitchersPoint, TheTripAfterAClearedLocationGoesToTheNextOne) {
    // Zero remaining witches stands for a level already cleared.
    TravelRig travel(0);
    Level* cleared = travel.rig.locations->CurrencyLevel();
    // The level end moves the record on; the copy stays until the next trip.
    travel.rig.Record().AddWorldLevel();
    travel.rig.Record().SetWorld(WorldType::Level_02, 3);
    // Gives the controller a frame in which it could react to the new record, and it must not.
    travel.rig.Step();
    EXPECT_EQ(travel.rig.locations->CurrencyLevel(), cleared);

    travel.StandOnTheSpot();
    Level* next = travel.rig.locations->CurrencyLevel();
    EXPECT_EQ(next->WorldType, WorldType::Level_02);
    EXPECT_EQ(travel.rig.witches->Count(), 3);
    EXPECT_EQ(travel.rig.hero->CurrencyWorld(), WorldType::Level_02);
    EXPECT_LT(glm::distance(travel.rig.hero->GetNode().Position(), next->SpawnPoint->Position()), 0.05f);
}

TEST(CatchWitchersPoint, AMissingLevelKeepsTheHeroWhereHeIs) {
    LogCapture log;
    TravelRig travel;
    travel.rig.Record().SetWorld(WorldType::Level_04, 3);
    travel.StandOnTheSpot();
    // The level is resolved before the panel is requested, so a failed trip shows no change of
    // location.
    EXPECT_TRUE(travel.panels.empty());
    EXPECT_LT(glm::distance(travel.rig.hero->GetNode().Position(), LevelContent::kTravelPointPosition), 0.5f);
    // The hero stays on the spot for 0.7 seconds, and the message may still appear just once.
    EXPECT_EQ(log.Count("The travel point has no level to travel to"), 1);
}

}  // namespace
