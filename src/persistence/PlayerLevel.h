#pragma once

#include "core/WorldType.h"

// The location the player is on, how many locations were cleared (plus one) and the witches left.
class PlayerLevel {
public:
    ::WorldType WorldType = ::WorldType::Tutorial;
    int WorldLevel = 1;
    int RemainingWitches = 1;

    void AddWorldLevel() { ++WorldLevel; }
    void SetRemainingWitches(int count) { RemainingWitches = count; }
    // Moving to another world resets its witch count; the same world keeps the count it has.
    void SetWorld(::WorldType worldType, int witchCount);
};
