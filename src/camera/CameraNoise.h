#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

struct NoiseSettings;

// Shake of a virtual camera: a profile scaled by two gains. No profile or a zero gain keeps it still.
class CameraNoise : public engine::Component {
public:
    const NoiseSettings* NoiseProfile = nullptr;
    float AmplitudeGain = 0.0f;
    float FrequencyGain = 0.0f;

    // Position offset at a game time, in world units.
    glm::vec3 Offset(double time) const;
};
