/*
 * Checks that the filled game content keeps the promises the game rests on: property values and
 * prices that rise with each level, and sensible world, pillar and witch numbers. The fixture
 * fills the content before it loads the player, and the loaded record is then compared with the
 * filled balance. Getters that take no level answer for the player's current one, so the second
 * test steers them by writing the world level into the record.
 */
#include <gtest/gtest.h>

#include "../persistence/PersistenceRig.h"
#include "content/GameStorageContent.h"
#include "core/GameStorage.h"

namespace {

class BalanceContent : public ::testing::Test {
protected:
    void SetUp() override {
        GameStorageContent::Fill(rig.game, rig.storage);
        rig.storage.LoadPlayer();
    }
    Balance& balance() { return rig.game.gameParameters.Balance; }

    // Declared before the rig, which is built from it: members are constructed in this order and
    // destroyed in reverse.
    engine::PrefStore prefs;
    persistence_test::StorageRig rig{prefs};
};

TEST_F(BalanceContent, EveryPropertyHasOneSetThatGrowsEachLevel) {
    EXPECT_EQ(balance().playerPropertySets.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const auto type = static_cast<PlayerPropertyType>(i);
        const PlayerPropertySet* set = balance().GetPropertySet(type);
        ASSERT_NE(set, nullptr) << i;
        EXPECT_EQ(set->PlayerPropertyType, type);
        EXPECT_FALSE(set->Title.empty());
        EXPECT_NE(set->CaptionFormatString.find("{1}"), std::string::npos);
        int maxLevel = 1;
        // Finds the top level by asking the set itself, so the test holds for a curve of whatever
        // length, provided that it has an end.
        while (!set->IsMaxLevel(maxLevel))
            ++maxLevel;
        EXPECT_GE(maxLevel, 5) << i;
        // Values are compared up to the top and prices one level beyond it. With a top of 5 the
        // last pass has level 4: values 5 against 4, prices 6 against 5.
        for (int level = 1; level < maxLevel; ++level) {
            EXPECT_GT(set->GetValueByLevel(level + 1), set->GetValueByLevel(level)) << i << " at " << level;
            // The shop asks the price of the next level.
            EXPECT_GT(set->GetPrice(level + 2), set->GetPrice(level + 1)) << i << " at " << level;
        }
    }
    const auto value = [&](PlayerPropertyType type, int level) {
        return balance().GetPropertySet(type)->GetValueByLevel(level);
    };
    const PlayerPropertySet& rope = *balance().GetPropertySet(PlayerPropertyType::RopeDistance);
    EXPECT_EQ(value(PlayerPropertyType::RopeDistance, 1), 6);
    EXPECT_GE(value(PlayerPropertyType::RopeDistance, static_cast<int>(rope.BalanceCurve.LastKeyTime())), 13);
    EXPECT_EQ(value(PlayerPropertyType::CapacityBag, 1), 3);
    // No level is passed here; a freshly loaded player has level 1, so the answer equals the line
    // above.
    EXPECT_EQ(balance().GetCurrencyProprtyValue(PlayerPropertyType::CapacityBag), 3);
}

TEST_F(BalanceContent, WorldAndPillarNumbers) {
    EXPECT_EQ(rig.game.gameParameters.orderWorlds,
              (std::vector<WorldType>{WorldType::Level_01, WorldType::Level_02, WorldType::Level_03,
                                      WorldType::Level_04}));
    EXPECT_NE(rig.game.gameParameters.ColorWarrning, engine::Color::White());
    EXPECT_EQ(balance().TorchMaxCount, 3);
    EXPECT_EQ(balance().GetPillarRewardCoinsByLevel(1), 25) << "the first burning pays 25 coins";
    // A new player's record holds the witches of world level 1.
    EXPECT_EQ(rig.Record().PlayerWorld.PlayerLevel.RemainingWitches,
              balance().GetWitchersCountByCurrencyLevel());
    int previousCount = 0;
    int previousHealth = 0;
    for (int level = 1; level <= 20; ++level) {
        rig.Record().PlayerWorld.PlayerLevel.WorldLevel = level;
        // The count may stay level from one world to the next but not fall or reach zero, while
        // health must rise strictly.
        EXPECT_GE(balance().GetWitchersCountByCurrencyLevel(), std::max(previousCount, 1)) << level;
        EXPECT_GT(balance().GetWitchersHealthByCurrencyLevel(), previousHealth) << level;
        previousCount = balance().GetWitchersCountByCurrencyLevel();
        previousHealth = balance().GetWitchersHealthByCurrencyLevel();
        const int reward = balance().GetPillarRewardCoinsByLevel(level);
        EXPECT_GT(reward, 0) << level;
        EXPECT_EQ(reward % 5, 0) << level;
        EXPECT_GT(balance().GetVisitorsByLevel(level), 0) << level;
    }
}

}  // namespace
