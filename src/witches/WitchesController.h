#pragma once

#include "engine/scene/Component.h"

// Spawns and tracks the witches of the current hunting location.
class WitchesController : public engine::Component {
public:
    // True while the location is being filled with witches.
    bool InProgressLoading = false;
};
