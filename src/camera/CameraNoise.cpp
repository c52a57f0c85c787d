#include "camera/CameraNoise.h"

#include <cmath>

#include "camera/NoiseSettings.h"

glm::vec3 CameraNoise::Offset(double time) const {
    if (NoiseProfile == nullptr || AmplitudeGain == 0.0f) return glm::vec3(0.0f);
    constexpr double kTwoPi = 6.283185307179586;
    // A different phase per axis so that the shake does not move along one diagonal.
    constexpr double kPhase[3] = {0.0, 2.1, 4.2};
    glm::vec3 offset(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const double cycles = time * NoiseProfile->frequency[axis] * FrequencyGain;
        offset[axis] = NoiseProfile->amplitude[axis] * AmplitudeGain *
                       static_cast<float>(std::sin(kTwoPi * cycles + kPhase[axis]));
    }
    return offset;
}
