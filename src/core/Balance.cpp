/*
 * Answers balance questions by evaluating an authored curve at a level and cutting the result to a
 * whole number. The level comes either from the caller or from the player record, which is looked
 * up again on each call that needs it, so nothing has to be refreshed after a level-up. The record
 * may still be missing, which is logged and answered with a fallback, but playerStorageSO itself
 * must be set beforehand.
 */
#include "core/Balance.h"

#include <cstdint>
#include <string>

#include "core/DependencyContainer.h"
#include "engine/log/Log.h"
#include "persistence/PlayerStorage.h"

namespace {

// Cuts toward zero: 7.9 gives 7 and -7.9 gives -7. The value must fit a 32-bit integer.
int Truncate(float value) {
    return static_cast<std::int32_t>(value);
}

}  // namespace

const PlayerPropertySet* Balance::GetPropertySet(PlayerPropertyType propertyType) const {
    for (const PlayerPropertySet& set : playerPropertySets) {
        if (set.PlayerPropertyType == propertyType) return &set;
    }
    return nullptr;
}

int Balance::GetCurrencyProprtyValue(PlayerPropertyType propertyType) {
    const auto& record = playerStorageSO->ConcretePlayerData;
    if (!record) {
        engine::Log::Error("Balance: a property value was asked for before the player record was loaded");
        return 0;
    }
    // Stored before the set is looked up, so playerLevel changes even when no set is found and the
    // result is 0.
    playerLevel = record->PlayerPropertiesValues.GetPropertyLevel(propertyType);
    const PlayerPropertySet* set = GetPropertySet(propertyType);
    if (set == nullptr) {
        engine::Log::Error("Balance: no property set for property type " +
                           std::to_string(static_cast<int>(propertyType)));
        return 0;
    }
    return set->GetValueByLevel(playerLevel);
}

// The fraction is dropped before rounding to fives, which can change the result: 12.9 becomes 12
// and then 10, while rounding 12.9 directly would give 15.
int Balance::GetPillarRewardCoinsByLevel(int level) const {
    const int coins = Truncate(pillarRewardCoinsCurve.Evaluate(static_cast<float>(level)));
    return DependencyContainer::Round(static_cast<float>(coins));
}

int Balance::GetWitchersCountByCurrencyLevel() const {
    return Truncate(witcherCountCurve.Evaluate(static_cast<float>(CurrentWorldLevel())));
}

int Balance::GetWitchersHealthByCurrencyLevel() const {
    return Truncate(witcherHealthCurve.Evaluate(static_cast<float>(CurrentWorldLevel())));
}

int Balance::GetVisitorsByLevel(int level) const {
    return Truncate(visitorsCountCurve.Evaluate(static_cast<float>(level)));
}

int Balance::CurrentWorldLevel() const {
    const auto& record = playerStorageSO->ConcretePlayerData;
    if (!record) {
        // Nothing is loaded yet: answer for a new player rather than read a record that is not there.
        engine::Log::Error("Balance: the world level was asked for before the player record was loaded");
        return 1;
    }
    return record->PlayerWorld.PlayerLevel.WorldLevel;
}
