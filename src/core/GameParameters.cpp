/*
 * Finds the world that follows another by searching orderWorlds from the front, so the first match
 * decides if a world is listed twice.
 */
#include "core/GameParameters.h"

#include <string>

#include "engine/log/Log.h"

WorldType GameParameters::GetNextWorldType(WorldType current) const {
    if (orderWorlds.empty()) {
        engine::Log::Error("GameParameters: the world order is empty; staying on world " +
                           std::to_string(static_cast<int>(current)));
        return current;
    }
    std::size_t next = 0;
    for (std::size_t i = 0; i < orderWorlds.size(); ++i) {
        if (orderWorlds[i] == current) {
            next = i + 1;
            break;
        }
    }
    // With three worlds, the last one sets next to 3, which is above 2 and wraps to 0. The empty
    // check above keeps size() - 1 from underflowing.
    if (next > orderWorlds.size() - 1) next = 0;
    return orderWorlds[next];
}
