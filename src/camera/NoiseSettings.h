#pragma once

#include <glm/vec3.hpp>

// A shake profile: per-axis position amplitude (units) and frequency (cycles per second).
struct NoiseSettings {
    glm::vec3 amplitude{0.0f};
    glm::vec3 frequency{0.0f};
};
