#pragma once

#include <vector>

#include "core/PlayerPropertyType.h"
#include "persistence/PlayerPropertyValue.h"

// Upgrade levels of the four hero properties; a new list holds each at level 1, in the enum's order.
class PlayerPropertiesValues {
public:
    PlayerPropertiesValues();

    int GetPropertyLevel(PlayerPropertyType propertyType) const;
    void UpgradeProperty(PlayerPropertyType propertyType, int level);

    const std::vector<PlayerPropertyValue>& PlayerPropertyValues() const { return playerPropertyValues; }

    static constexpr PlayerPropertyType kLastType = PlayerPropertyType::FirePerson;

private:
    friend class PlayerDataDocument;

    // Appends level-1 entries for the types a saved list lacks, so every lookup finds its entry.
    void AddMissingTypes();

    std::vector<PlayerPropertyValue> playerPropertyValues;
};
