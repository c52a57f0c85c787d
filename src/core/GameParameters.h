#pragma once

#include <vector>

#include "core/Balance.h"
#include "core/WorldType.h"
#include "engine/math/Color.h"

// Game-wide look and progression: the warning colour, the balance and the order of the locations.
class GameParameters {
public:
    engine::Color ColorWarrning = engine::Color::Red();
    ::Balance Balance;
    // Hunting locations in the order they follow each other; wraps from the last to the first.
    std::vector<WorldType> orderWorlds;

    // The location after `current`; a world not in the order (hub, tutorial) is followed by the first.
    WorldType GetNextWorldType(WorldType current) const;
};
