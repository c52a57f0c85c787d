/*
 * Finds the template for a world by scanning the list; the result points into levels, so it lasts
 * only while that vector is unchanged.
 */
#include "locations/LevelStorage.h"

const LevelStorage::LevelTemplate* LevelStorage::GetLevelByType(::WorldType worldType) const {
    for (const LevelTemplate& level : levels) {
        if (level.WorldType == worldType) return &level;
    }
    return nullptr;
}
