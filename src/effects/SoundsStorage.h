#pragma once

#include <vector>

#include "effects/SomeSound.h"

// The sound catalogue, authored once.
class SoundsStorage {
public:
    std::vector<SomeSound> someSounds;

    // The first entry of the type; null when the catalogue has none.
    const SomeSound* GetConcreteSound(SoundType type) const;
};
