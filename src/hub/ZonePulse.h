#pragma once

namespace engine {
class Node;
}

// The idle pulse both floor-zone drawings share: back to scale 1, then an endless swell to 1.2.
class ZonePulse {
public:
    static constexpr float kSettleSeconds = 0.2f;
    static constexpr float kHalfBeatSeconds = 0.3f;
    static constexpr float kPeakScale = 1.2f;

    static void Play(engine::Node& container);
};
