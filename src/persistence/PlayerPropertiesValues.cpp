/*
 * Keeps a level for each property type. The constructor fills in all types at level 1 so that
 * lookups find an entry; should one be missing, both lookups log an error, and reading falls back
 * to 1 while upgrading changes nothing.
 */
#include "persistence/PlayerPropertiesValues.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"

PlayerPropertiesValues::PlayerPropertiesValues() {
    AddMissingTypes();
}

int PlayerPropertiesValues::GetPropertyLevel(PlayerPropertyType propertyType) const {
    for (const PlayerPropertyValue& value : playerPropertyValues) {
        if (value.PlayerPropertyType == propertyType) return value.Level;
    }
    engine::Log::Error("PlayerPropertiesValues: no level for property type " +
                       std::to_string(static_cast<int>(propertyType)) + "; using level 1");
    return 1;
}

void PlayerPropertiesValues::UpgradeProperty(PlayerPropertyType propertyType, int level) {
    for (PlayerPropertyValue& value : playerPropertyValues) {
        if (value.PlayerPropertyType == propertyType) {
            // Stores the level as given; it is not added to the old one.
            value.Level = level;
            return;
        }
    }
    engine::Log::Error("PlayerPropertiesValues: cannot upgrade missing property type " +
                       std::to_string(static_cast<int>(propertyType)));
}

void PlayerPropertiesValues::AddMissingTypes() {
    // Relies on the enumerators running from 0 to kLastType without gaps. Types already present
    // keep their levels, so repeated calls change nothing.
    for (int i = 0; i <= static_cast<int>(kLastType); ++i) {
        const auto type = static_cast<PlayerPropertyType>(i);
        const bool present =
            std::any_of(playerPropertyValues.begin(), playerPropertyValues.end(),
                        [type](const PlayerPropertyValue& v) { return v.PlayerPropertyType == type; });
        if (!present) playerPropertyValues.push_back({type, 1});
    }
}
