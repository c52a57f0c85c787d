#pragma once

#include "engine/math/Color.h"

namespace engine {
class Node;
}
class BarEventZoneCircle;
class DependencyContainer;

// A round stand-still floor zone on a node: its trigger, the marker ring and the clock-like fill
// lying on the floor.
class FloorZoneContent {
public:
    struct Look {
        engine::Color marker;
        engine::Color fill;
    };

    static BarEventZoneCircle& Build(engine::Node& node, DependencyContainer& registry, float radius,
                                     const Look& look, bool pulsation);
};
