#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "../persistence/PersistenceRig.h"
#include "content/GameStorageContent.h"
#include "core/DependencyContainer.h"
#include "core/GameStorage.h"
#include "upgrades/UpgradeOffer.h"

namespace {

constexpr std::array<PlayerPropertyType, 4> kProperties{PlayerPropertyType::RopeDistance,
                                                         PlayerPropertyType::AttackForce,
                                                         PlayerPropertyType::CapacityBag,
                                                         PlayerPropertyType::FirePerson};

class PacingCurves : public ::testing::Test {
protected:
    void SetUp() override {
        GameStorageContent::Fill(rig.game, rig.storage);
        rig.storage.LoadPlayer();
    }
    Balance& balance() { return rig.game.gameParameters.Balance; }
    PlayerData& record() { return rig.Record(); }
    int MaxLevel(const PlayerPropertySet& set) const {
        int level = 1;
        while (!set.IsMaxLevel(level))
            ++level;
        return level;
    }

    engine::PrefStore prefs;
    persistence_test::StorageRig rig{prefs};
};

// Every level the shop sells is worth buying (the caption's gain is at least 1) and costs more than
// the one before, as the shop charges it; the top levels are far away.
TEST_F(PacingCurves, EveryLevelAddsSomethingAndCostsMoreThanTheLast) {
    struct Case {
        PlayerPropertyType type;
        int atLeastLevels;
    };
    for (const Case& c : {Case{PlayerPropertyType::RopeDistance, 15}, Case{PlayerPropertyType::AttackForce, 100},
                          Case{PlayerPropertyType::CapacityBag, 30}, Case{PlayerPropertyType::FirePerson, 8}}) {
        const PlayerPropertySet& set = *balance().GetPropertySet(c.type);
        const int top = MaxLevel(set);
        EXPECT_GE(top, c.atLeastLevels) << set.Title;
        int lastPrice = 0;
        for (int level = 1; level < top; ++level) {
            EXPECT_GE(set.GetValueByLevel(level + 1), set.GetValueByLevel(level) + 1) << set.Title << " " << level;
            const int price = DependencyContainer::Round(static_cast<float>(set.GetPrice(level + 1)));
            EXPECT_GT(price, lastPrice) << set.Title << " " << level;
            lastPrice = price;
        }
        EXPECT_GE(lastPrice, 10000) << set.Title << ": the top level is a long game's goal";
    }
}

// A player who spends every coin on the cheapest level in the shop, hunting one location after
// another: each location from world level 2 to 200 takes 20 to 60 throws (at three throws in four
// hitting, as the autopilot does), and no property reaches its top level in the first 80 locations
// (about five hours of play).
TEST_F(PacingCurves, ThrowsPerLocationStayInTheBandForTheCheapestFirstBuyer) {
    constexpr double kHitShare = 0.75;
    constexpr int kPillars = 4;  // burnings spread over the pillars a player owns most of the game
    int coins = 0;
    int burnings = 0;
    PlayerLevel& level = record().PlayerWorld.PlayerLevel;
    for (int world = 1; world <= 200; ++world) {
        level.WorldLevel = world;
        const int witches = balance().GetWitchersCountByCurrencyLevel();
        const int health = balance().GetWitchersHealthByCurrencyLevel();
        const int attack = balance().GetCurrencyProprtyValue(PlayerPropertyType::AttackForce);
        const int hits = (health + attack - 1) / attack;
        const int throws = static_cast<int>(std::lround(witches * hits / kHitShare));
        if (world >= 2) {
            EXPECT_GE(throws, 20) << "world level " << world << ": " << witches << " witches of " << health
                                  << " health against " << attack;
            EXPECT_LE(throws, 60) << "world level " << world << ": " << witches << " witches of " << health
                                  << " health against " << attack;
        }
        for (int i = 0; i < witches; ++i) {
            coins += balance().GetPillarRewardCoinsByLevel(1 + burnings / kPillars);
            ++burnings;
        }
        // Shopping: the cheapest level while the coins cover it.
        for (;;) {
            const PlayerPropertySet* cheapest = nullptr;
            int price = 0;
            for (PlayerPropertyType type : kProperties) {
                const PlayerPropertySet& set = *balance().GetPropertySet(type);
                const UpgradeOffer offer = UpgradeOffer::Of(set, record());
                if (offer.IsMaxLevel) continue;
                if (cheapest == nullptr || offer.Price < price) {
                    cheapest = &set;
                    price = offer.Price;
                }
            }
            if (cheapest == nullptr || price > coins) break;
            coins -= price;
            auto& levels = record().PlayerPropertiesValues;
            levels.UpgradeProperty(cheapest->PlayerPropertyType,
                                   levels.GetPropertyLevel(cheapest->PlayerPropertyType) + 1);
        }
        if (world <= 80) {
            for (PlayerPropertyType type : kProperties) {
                const PlayerPropertySet& set = *balance().GetPropertySet(type);
                EXPECT_FALSE(set.IsMaxLevel(record().PlayerPropertiesValues.GetPropertyLevel(type)))
                    << set.Title << " at its top by world level " << world;
            }
        }
    }
}

}  // namespace
