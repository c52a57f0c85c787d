#include "content/GameStorageContent.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// One key per level from `first` to `last`: up to `knee` each level's price is the same factor above
// the one before, after it each level adds the same amount, so that a long game keeps finding levels
// it can pay for. Prices stay on multiples of five (the shop charges five-rounded prices) and at least
// five above the last, with straight segments between the keys so that no level between them dips.
// The keys run one level past the top, which the shop never sells, so the curve rises all the way.
Curve RisingPrices(int first, float firstPrice, int knee, float kneePrice, int last, float lastPrice) {
    std::vector<engine::Keyframe> keys;
    const float factor = std::pow(kneePrice / firstPrice, 1.0f / static_cast<float>(knee - first));
    const float step = last > knee ? (lastPrice - kneePrice) / static_cast<float>(last - knee) : 0.0f;
    float previous = 0.0f;
    for (int level = first; level <= last; ++level) {
        const float exact = level <= knee ? firstPrice * std::pow(factor, static_cast<float>(level - first))
                                          : kneePrice + step * static_cast<float>(level - knee);
        const float price = std::max(std::round(exact / 5.0f) * 5.0f, previous + 5.0f);
        keys.push_back({static_cast<float>(level), price + 0.5f, 0.0f, 0.0f});
        previous = price;
    }
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const float slope = keys[i + 1].value - keys[i].value;
        keys[i].outTangent = slope;
        keys[i + 1].inTangent = slope;
    }
    return Curve(std::move(keys));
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
    // The first level of each hero property costs two or three burnings (50 to 150 coins), as it always
    // has. The early levels grow by a fixed share each; the later ones by a fixed amount, so that at
    // every hour of a long game some level costs about a third of what ten minutes of burnings pay,
    // and the top levels lie beyond ten hours of play.
    balance.playerPropertySets = {
        // 6 m at level 1, one more per level, 21 m at level 16.
        Property(PlayerPropertyType::RopeDistance, "Rope distance", "Range {0} (+{1})",
                 Curve::Linear({{1.0f, 6.5f}, {16.0f, 21.5f}}),
                 RisingPrices(2, 55.0f, 10, 2500.0f, 17, 20000.0f)),
        // 10 damage at level 1, five more per level up to 305 at level 60, then three more per level,
        // 485 at level 120.
        Property(PlayerPropertyType::AttackForce, "Attack force", "Damage {0} (+{1})",
                 Curve::Linear({{1.0f, 10.5f}, {60.0f, 305.5f}, {120.0f, 485.5f}}),
                 RisingPrices(2, 50.0f, 30, 1500.0f, 121, 14100.0f)),
        // Three witches at level 1, one more per level, 40 at level 38.
        Property(PlayerPropertyType::CapacityBag, "Bag capacity", "Capacity {0} (+{1})",
                 Curve::Linear({{1.0f, 3.5f}, {38.0f, 40.5f}}),
                 RisingPrices(2, 65.0f, 18, 1500.0f, 39, 14600.0f)),
        // No fire staff at level 1, one more per level, eight at level 9.
        Property(PlayerPropertyType::FirePerson, "Fire staff", "Staff {0} (+{1})",
                 Curve::Linear({{1.0f, 0.5f}, {9.0f, 8.5f}}),
                 RisingPrices(2, 150.0f, 9, 16000.0f, 10, 30000.0f)),
    };
    // Coins per burning by pillar level (five-rounded when paid): the first burning pays 25, and a
    // pillar's pay keeps rising, ever more slowly, through the hundreds of burnings of a long game.
    balance.pillarRewardCoinsCurve = Curve::Smooth({{1.0f, 25.5f},
                                                    {5.0f, 50.5f},
                                                    {10.0f, 90.5f},
                                                    {20.0f, 150.5f},
                                                    {50.0f, 230.5f},
                                                    {150.0f, 300.5f},
                                                    {1000.0f, 400.5f}});
    // Witches per location and their health, by world level. Level 1 is the tutorial: three witches
    // that one hit of the first attack force (10) catches. From level 2 on a location holds enough
    // witches, each taking two or three hits of the attack force a player has bought by then, that
    // it takes 20 to 60 throws all the way to level 200.
    balance.witcherCountCurve = Curve::Linear({{1.0f, 3.5f},
                                               {2.0f, 10.5f},
                                               {5.0f, 12.5f},
                                               {10.0f, 14.5f},
                                               {20.0f, 15.5f},
                                               {200.0f, 16.5f}});
    balance.witcherHealthCurve = Curve::Linear({{1.0f, 10.5f},
                                                {2.0f, 40.5f},
                                                {3.0f, 55.5f},
                                                {5.0f, 90.5f},
                                                {7.0f, 130.5f},
                                                {10.0f, 165.5f},
                                                {15.0f, 210.5f},
                                                {25.0f, 260.5f},
                                                {50.0f, 310.5f},
                                                {80.0f, 360.5f},
                                                {120.0f, 450.5f},
                                                {160.0f, 520.5f},
                                                {200.0f, 600.5f}});
    // Visitors drawn by a burning, by pillar level; a pillar's crowd has eight spots, so from level 6
    // on every spot is taken.
    balance.visitorsCountCurve = Curve::Smooth({{1.0f, 4.5f}, {3.0f, 6.5f}, {6.0f, 8.5f}, {20.0f, 8.5f}});
}
