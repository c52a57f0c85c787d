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
    // Above 0: the clips are a rising series, played in order while requests follow each other
    // within this many seconds (coins picked up in a run climb in pitch), from the first after a gap.
    float seriesSeconds = 0.0f;
};
