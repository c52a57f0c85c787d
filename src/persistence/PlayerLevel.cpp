/*
 * Changes the world and its witch count together, or neither.
 */
#include "persistence/PlayerLevel.h"

void PlayerLevel::SetWorld(::WorldType worldType, int witchCount) {
    if (worldType == WorldType) return;
    RemainingWitches = witchCount;
    WorldType = worldType;
}
