#pragma once

#include "engine/scene/Component.h"

namespace engine {

// How the particles of the ParticleSystem on the same node look: camera-facing shapes drawn
// blended or additively (glows and fire).
class ParticleRenderer : public Component {
public:
    enum class Shape { SoftCircle, Spark, Square, Star, Flame, Ring };

    Shape shape = Shape::SoftCircle;
    bool additive = false;
    // Sparks stretch along their velocity by this many seconds of travel.
    float stretch = 0.05f;
};

}  // namespace engine
