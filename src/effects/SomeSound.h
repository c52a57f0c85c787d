#pragma once

#include <vector>

#include "effects/SoundType.h"

namespace engine {
class AudioClip;
}

// One catalogue entry: a sound type, its volume and the clips one of which plays each time.
struct SomeSound {
    SoundType soundType = SoundType::None;
    float soundVolume = 1.0f;
    std::vector<const engine::AudioClip*> audioClip;
};
