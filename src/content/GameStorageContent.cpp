#include "content/GameStorageContent.h"

#include "content/PropertyIcons.h"
#include "core/GameStorage.h"
#include "persistence/PlayerStorage.h"

namespace {

using engine::Curve;

// Integer steps are authored half a unit above the integer, so that truncating a value a rounding
// error below it never loses a step.
PlayerPropertySet Property(PlayerPropertyType type, const char* title, const char* caption, Curve values,
                           Curve prices) {
    PlayerPropertySet set;
    set.PlayerPropertyType = type;
    set.PropertyIcon = &PropertyIcons::Icon(type);
    set.Title = title;
    set.CaptionFormatString = caption;
    set.BalanceCurve = std::move(values);
    set.NeedResourceType = ResourceType::Coin;
    set.PriceCurve = std::move(prices);
    return set;
}

}  // namespace

void GameStorageContent::Fill(GameStorage& storage, PlayerStorage& playerStorage) {
    GameParameters& parameters = storage.gameParameters;
    parameters.ColorWarrning = engine::Color::Hex(0xFF4433);
    parameters.orderWorlds = {WorldType::Level_01, WorldType::Level_02, WorldType::Level_03,
                              WorldType::Level_04};

    Balance& balance = parameters.Balance;
    balance.playerStorageSO = &playerStorage;
    balance.TorchMaxCount = 3;
    // The first level of each hero property costs two or three burnings (50 to 65 coins).
    balance.playerPropertySets = {
        // 6 m at level 1, one more per level, 14 m at level 9.
        Property(
            PlayerPropertyType::RopeDistance, "Rope distance", "Range {0} (+{1})",
            Curve::Linear({{1.0f, 6.5f}, {9.0f, 14.5f}}),
            Curve::Smooth({{2.0f, 55.0f}, {4.0f, 140.0f}, {6.0f, 300.0f}, {8.0f, 550.0f}, {10.0f, 900.0f}})),
        // 10 damage at level 1, five more per level, 55 at level 10.
        Property(PlayerPropertyType::AttackForce, "Attack force", "Damage {0} (+{1})",
                 Curve::Linear({{1.0f, 10.5f}, {10.0f, 55.5f}}),
                 Curve::Smooth({{2.0f, 50.0f}, {4.0f, 130.0f}, {7.0f, 350.0f}, {11.0f, 1000.0f}})),
        // Three witches at level 1, one more per level, 12 at level 10.
        Property(PlayerPropertyType::CapacityBag, "Bag capacity", "Capacity {0} (+{1})",
                 Curve::Linear({{1.0f, 3.5f}, {10.0f, 12.5f}}),
                 Curve::Smooth({{2.0f, 65.0f}, {4.0f, 170.0f}, {7.0f, 450.0f}, {11.0f, 1300.0f}})),
        // No fire staff at level 1, one more per level, four at level 5.
        Property(PlayerPropertyType::FirePerson, "Fire staff", "Staff {0} (+{1})",
                 Curve::Linear({{1.0f, 0.5f}, {5.0f, 4.5f}}),
                 Curve::Smooth({{2.0f, 150.0f}, {3.0f, 350.0f}, {4.0f, 700.0f}, {6.0f, 1800.0f}})),
    };
    // Coins per burning by pillar level (five-rounded when paid): the first burning pays 25.
    balance.pillarRewardCoinsCurve =
        Curve::Smooth({{1.0f, 25.5f}, {5.0f, 50.5f}, {10.0f, 95.5f}, {20.0f, 205.5f}});
    // Witches per location and their health, by world level; the tutorial (level 1) is short.
    balance.witcherCountCurve =
        Curve::Smooth({{1.0f, 3.5f}, {2.0f, 5.5f}, {5.0f, 9.5f}, {10.0f, 14.5f}, {20.0f, 22.5f}});
    // Level 1 is the tutorial: one hit of the first attack force (10) catches a witch there.
    balance.witcherHealthCurve =
        Curve::Smooth({{1.0f, 10.5f}, {2.0f, 20.5f}, {5.0f, 50.5f}, {10.0f, 110.5f}, {20.0f, 250.5f}});
    // Visitors drawn by a burning, by pillar level; a pillar's crowd has eight spots, so from level 6
    // on every spot is taken.
    balance.visitorsCountCurve = Curve::Smooth({{1.0f, 4.5f}, {3.0f, 6.5f}, {6.0f, 8.5f}, {20.0f, 8.5f}});
}
