/*
 * Pins the arithmetic of the balance getters on small hand-made curves, apart from the real
 * content. The plain tests build a balance or a property set on the spot and name the level they
 * ask for. The fixture tests load a player first, because the getters without a level argument
 * take it from the player's record, and a change to that record must show in the very next call.
 */
#include <gtest/gtest.h>

#include "../persistence/PersistenceRig.h"
#include "core/Balance.h"
#include "persistence/PlayerStorage.h"

namespace {

using engine::Curve;

// A curve that answers `value` at every level.
Curve Flat(float value) {
    return Curve::Linear({{1.0f, value}});
}

// The price curve may be left out by tests that read only values.
PlayerPropertySet SetOf(PlayerPropertyType type, Curve values, Curve prices = {}) {
    PlayerPropertySet set;
    set.PlayerPropertyType = type;
    set.BalanceCurve = std::move(values);
    set.PriceCurve = std::move(prices);
    return set;
}

TEST(Balance, ValuesAndPricesTruncateTowardZero) {
    // 4.99 giving 4 rules out rounding to the nearest, and -2.9 giving -2 rather than -3 rules out
    // rounding down.
    const std::pair<float, int> cases[] = {{4.99f, 4},  {120.6f, 120}, {37.9f, 37},
                                           {-2.9f, -2}, {5.0f, 5},     {0.4f, 0}};
    for (auto [curveValue, expected] : cases) {
        const PlayerPropertySet set =
            SetOf(PlayerPropertyType::AttackForce, Flat(curveValue), Flat(curveValue));
        EXPECT_EQ(set.GetValueByLevel(3), expected) << curveValue;
        EXPECT_EQ(set.GetPrice(3), expected) << curveValue;
        Balance balance;
        balance.visitorsCountCurve = Flat(curveValue);
        EXPECT_EQ(balance.GetVisitorsByLevel(3), expected) << curveValue;
    }
}

TEST(Balance, PillarRewardIsTruncatedThenFiveRounded) {
    // The order of the two steps matters: 37.9 is first cut to 37 and then goes to 35, whereas
    // rounding 37.9 directly would give 40. Likewise -7.9 becomes -7 and then -5.
    const std::pair<float, int> cases[] = {{37.9f, 35}, {38.0f, 40}, {2.4f, 0},   {42.9f, 40},  {43.0f, 45},
                                           {12.9f, 10}, {17.5f, 15}, {-7.9f, -5}, {100.0f, 100}};
    for (auto [curveValue, expected] : cases) {
        Balance balance;
        balance.pillarRewardCoinsCurve = Flat(curveValue);
        EXPECT_EQ(balance.GetPillarRewardCoinsByLevel(2), expected) << curveValue;
    }
}

TEST(Balance, CurvesAreReadAtTheLevelAsked) {
    Balance balance;
    // Between keys the curve is linear: this one climbs 10 per level, so level 4 gives 10 + 3 * 10
    // = 40.
    balance.pillarRewardCoinsCurve = Curve::Linear({{1.0f, 10.0f}, {11.0f, 110.0f}});
    balance.visitorsCountCurve = Curve::Linear({{1.0f, 2.0f}, {11.0f, 12.0f}});
    EXPECT_EQ(balance.GetPillarRewardCoinsByLevel(1), 10);
    EXPECT_EQ(balance.GetPillarRewardCoinsByLevel(4), 40);
    EXPECT_EQ(balance.GetVisitorsByLevel(6), 7);
    const PlayerPropertySet set =
        SetOf(PlayerPropertyType::RopeDistance, Curve::Linear({{1.0f, 6.5f}, {9.0f, 14.5f}}),
              Curve::Linear({{2.0f, 20.0f}, {10.0f, 100.0f}}));
    EXPECT_EQ(set.GetValueByLevel(1), 6);
    // The curve is at 10.5 here, half a unit above the expected whole number, so truncation
    // applies after interpolation.
    EXPECT_EQ(set.GetValueByLevel(5), 10);
    EXPECT_EQ(set.GetPrice(6), 60);
}

TEST(PlayerPropertySet, MaxLevelIsTheTimeOfTheLastKey) {
    const PlayerPropertySet set =
        SetOf(PlayerPropertyType::CapacityBag, Curve::Linear({{1.0f, 3.0f}, {10.0f, 12.0f}}));
    // Levels beyond the last key still count as the maximum, so a level that overshoots does not
    // look upgradable.
    const std::pair<int, bool> cases[] = {{1, false}, {9, false}, {10, true}, {11, true}};
    for (auto [level, isMax] : cases)
        EXPECT_EQ(set.IsMaxLevel(level), isMax) << level;
}

class BalanceWithPlayer : public ::testing::Test {
protected:
    void SetUp() override { rig.storage.LoadPlayer(); }

    Balance& balance() { return rig.game.gameParameters.Balance; }

    // The rig takes this store in its initializer, so the store has to come first.
    engine::PrefStore prefs;
    persistence_test::StorageRig rig{prefs};
};

TEST_F(BalanceWithPlayer, PropertyValueFollowsThePlayersLevelFirstSetWins) {
    // Two sets share the CapacityBag type. If the later one were ever picked, the values below
    // would read 99.
    balance().playerPropertySets = {
        SetOf(PlayerPropertyType::AttackForce, Curve::Linear({{1.0f, 10.0f}, {10.0f, 100.0f}})),
        SetOf(PlayerPropertyType::CapacityBag, Curve::Linear({{1.0f, 3.5f}, {10.0f, 12.5f}})),
        SetOf(PlayerPropertyType::CapacityBag, Flat(99.0f)),
    };
    EXPECT_EQ(balance().GetPropertySet(PlayerPropertyType::CapacityBag), &balance().playerPropertySets[1]);
    EXPECT_EQ(balance().GetPropertySet(PlayerPropertyType::FirePerson), nullptr);

    EXPECT_EQ(balance().GetCurrencyProprtyValue(PlayerPropertyType::CapacityBag), 3);
    // The getter also leaves the level it used in playerLevel, so reading a value changes the
    // balance.
    EXPECT_EQ(balance().playerLevel, 1);
    rig.Record().PlayerPropertiesValues.UpgradeProperty(PlayerPropertyType::CapacityBag, 4);
    // Level 4 lies three steps above 3.5, which makes 6.5 and truncates to 6.
    EXPECT_EQ(balance().GetCurrencyProprtyValue(PlayerPropertyType::CapacityBag), 6);
    EXPECT_EQ(balance().playerLevel, 4);
    // Levels past the top are not clamped; the curve holds its last value there.
    rig.Record().PlayerPropertiesValues.UpgradeProperty(PlayerPropertyType::AttackForce, 12);
    EXPECT_EQ(balance().GetCurrencyProprtyValue(PlayerPropertyType::AttackForce), 100);
    EXPECT_EQ(balance().playerLevel, 12);

    // A type without a set yields 0 and an error in the log, so callers get a usable number and no
    // exception.
    persistence_test::LogCapture log;
    EXPECT_EQ(balance().GetCurrencyProprtyValue(PlayerPropertyType::FirePerson), 0);
    EXPECT_TRUE(log.Contains("no property set", engine::LogLevel::Error));
}

TEST_F(BalanceWithPlayer, WitchNumbersFollowTheWorldLevelAtOnce) {
    balance().witcherCountCurve = Curve::Linear({{1.0f, 3.5f}, {5.0f, 11.5f}});
    balance().witcherHealthCurve = Curve::Linear({{1.0f, 20.0f}, {5.0f, 60.0f}});
    EXPECT_EQ(balance().GetWitchersCountByCurrencyLevel(), 3);
    EXPECT_EQ(balance().GetWitchersHealthByCurrencyLevel(), 20);
    rig.Record().PlayerWorld.PlayerLevel.AddWorldLevel();
    // One level up adds 2 to the count and 10 to the health: 5.5 truncates to 5, and 20 becomes
    // 30.
    EXPECT_EQ(balance().GetWitchersCountByCurrencyLevel(), 5);
    EXPECT_EQ(balance().GetWitchersHealthByCurrencyLevel(), 30);
}

}  // namespace
