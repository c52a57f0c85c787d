#pragma once

#include "core/GameBaseParameters.h"
#include "core/GameParameters.h"

// The game's tunable numbers that belong to no single scene object. Authored once, read-only in play
// (the balance's scratch level aside).
class GameStorage {
public:
    ::GameBaseParameters gameBaseParameters;
    ::GameParameters gameParameters;

    const ::GameBaseParameters& GameBaseParameters() const { return gameBaseParameters; }
    ::GameParameters& GameParameters() { return gameParameters; }
    const ::GameParameters& GameParameters() const { return gameParameters; }
};
