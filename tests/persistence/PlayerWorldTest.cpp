/*
 * Checks the parts of the world record on their own: the lists of cages, fires and zones, the
 * level and the prisoners in a cage. The lookups create a record on first request and hand back a
 * reference, which game objects may keep while the lists grow. Counts and totals are separate
 * again: what is held can fall, the running totals do not.
 */
#include <gtest/gtest.h>

#include "persistence/PlayerWorld.h"

namespace {

TEST(PlayerWorld, LookupsFindOrCreateByIdAndRecordsStayValid) {
    PlayerWorld world;
    PlayerCage& cage = world.GetCageData(3);
    PlayerFire& fire = world.GetFireData(0);
    PlayerZone& zone = world.GetZoneData(2, ZoneType::Cage);
    // The same address shows that the second lookup found the record; a copy or a second entry
    // would fail here or in the size check.
    EXPECT_EQ(&world.GetCageData(3), &cage);
    EXPECT_EQ(world.PlayerCages().size(), 1u);
    // Cage and fire zones number their ids separately.
    PlayerZone& fireZone = world.GetZoneData(2, ZoneType::Fire);
    EXPECT_NE(&fireZone, &zone);
    EXPECT_EQ(world.PlayerZones().size(), 2u);
    EXPECT_FALSE(fireZone.Purchased);
    EXPECT_EQ(fireZone.Collected, 0);

    // Hub objects keep their records while many more are created.
    for (int id = 100; id < 400; ++id) {
        world.GetCageData(id);
        world.GetFireData(id);
        world.GetZoneData(id, ZoneType::Fire);
    }
    // These references were taken before 300 more entries joined each list. A container that moves
    // its elements as it grows would leave them dangling.
    cage.AddPrisoner(ResourceType::Witch_Deer);
    fire.AddLevel();
    zone.Config(40, true);
    EXPECT_EQ(world.PlayerCages()[0].TotalLoaded, 1);
    EXPECT_EQ(world.PlayerFires()[0].Level, 2);
    EXPECT_EQ(world.PlayerZones()[0].Collected, 40);
    EXPECT_EQ(&world.GetZoneData(2, ZoneType::Cage), &zone);
}

TEST(PlayerWorld, NewRecordsHoldTheirStartValues) {
    PlayerWorld world;
    EXPECT_FALSE(world.IsUsedTeleportToWitches);
    EXPECT_EQ(world.PlayerLevel.WorldType, WorldType::Tutorial);
    EXPECT_EQ(world.PlayerLevel.WorldLevel, 1);
    const PlayerFire& fire = world.GetFireData(7);
    EXPECT_EQ(fire.ID, 7);
    EXPECT_EQ(fire.Level, 1);
    EXPECT_EQ(fire.TotalPlaced, 0);
    EXPECT_FALSE(fire.IsPlaced);
    // A new fire names Coin, which is no witch, until Config sets a kind.
    EXPECT_EQ(fire.WitchType, ResourceType::Coin);
    world.SetCompletedTeleportToWitches();
    EXPECT_TRUE(world.IsUsedTeleportToWitches);
}

TEST(PlayerCage, PrisonersCountPerKindAndTotalOnlyGrows) {
    PlayerCage cage;
    cage.AddPrisoner(ResourceType::Witch_Deer);
    cage.AddPrisoner(ResourceType::Witch_Deer);
    cage.RemovePrisoner(ResourceType::Witch_Deer);
    EXPECT_EQ(cage.GetCagePrisoners(ResourceType::Witch_Deer).Count, 1);
    EXPECT_EQ(cage.TotalLoaded, 2);
    EXPECT_EQ(cage.CurrencyLoadedCount(), 1);

    // Taking out a kind that was never in adds its entry at 0 and never goes below.
    cage.RemovePrisoner(ResourceType::Witch_Wolf);
    ASSERT_EQ(cage.CagePrisoners.size(), 2u);
    EXPECT_EQ(cage.CagePrisoners[1].ResourceType, ResourceType::Witch_Wolf);
    EXPECT_EQ(cage.CagePrisoners[1].Count, 0);
    EXPECT_EQ(cage.TotalLoaded, 2);

    CagePrisoners& deer = cage.GetCagePrisoners(ResourceType::Witch_Deer);
    cage.AddPrisoner(ResourceType::Witch_Demon);
    cage.AddPrisoner(ResourceType::Witch_Wizard);
    // The reference was taken before two more kinds were added and must still reach the entry in
    // the cage. The sum is then 2 deer, 0 wolves, 1 demon and 1 wizard, which makes 4.
    deer.AddPrison();
    EXPECT_EQ(cage.CurrencyLoadedCount(), 4);
}

TEST(PlayerLevel, SetWorldResetsTheCountOnlyForAnotherWorld) {
    struct Case {
        WorldType to;
        int witchCount;
        int expectedRemaining;
    };
    // A new level stands in the tutorial. Moving to Level_02 takes the 9 passed in, while setting
    // the tutorial again ignores it and keeps the 4 still to be caught.
    const Case cases[] = {{WorldType::Level_02, 9, 9}, {WorldType::Tutorial, 9, 4}};
    for (const Case& c : cases) {
        PlayerLevel level;
        level.SetRemainingWitches(4);
        level.SetWorld(c.to, c.witchCount);
        EXPECT_EQ(level.WorldType, c.to);
        EXPECT_EQ(level.RemainingWitches, c.expectedRemaining) << static_cast<int>(c.to);
    }
    PlayerLevel level;
    level.AddWorldLevel();
    level.AddWorldLevel();
    EXPECT_EQ(level.WorldLevel, 3);
}

// The level starts at 1 and the total at 0, so after three burnings they read 4 and 3: without
// other changes the level is one ahead.
TEST(PlayerFire, EachBurningRaisesLevelAndTotalTogether) {
    PlayerFire fire;
    for (int i = 0; i < 3; ++i)
        fire.AddLevel();
    EXPECT_EQ(fire.Level, 4);
    EXPECT_EQ(fire.TotalPlaced, 3);
    fire.Config(true, ResourceType::Witch_Demon);
    EXPECT_TRUE(fire.IsPlaced);
    EXPECT_EQ(fire.WitchType, ResourceType::Witch_Demon);
}

}  // namespace
