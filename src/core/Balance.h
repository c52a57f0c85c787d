#pragma once

#include <vector>

#include "core/PlayerPropertySet.h"
#include "core/PlayerPropertyType.h"
#include "engine/math/Curve.h"

class PlayerStorage;

// Turns levels into the game's numbers through authored curves. Every lookup reads the current
// player record at the moment of the call.
class Balance {
public:
    PlayerStorage* playerStorageSO = nullptr;
    std::vector<PlayerPropertySet> playerPropertySets;
    engine::Curve pillarRewardCoinsCurve;  // by pillar level
    engine::Curve witcherCountCurve;       // by world level
    engine::Curve witcherHealthCurve;      // by world level
    engine::Curve visitorsCountCurve;      // by pillar level
    int TorchMaxCount = 3;
    // The property level read by the last GetCurrencyProprtyValue.
    int playerLevel = 0;

    // First set of that type; null when none is authored.
    const PlayerPropertySet* GetPropertySet(PlayerPropertyType propertyType) const;
    int GetCurrencyProprtyValue(PlayerPropertyType propertyType);
    int GetPillarRewardCoinsByLevel(int level) const;
    int GetWitchersCountByCurrencyLevel() const;
    int GetWitchersHealthByCurrencyLevel() const;
    int GetVisitorsByLevel(int level) const;

private:
    int CurrentWorldLevel() const;
};
