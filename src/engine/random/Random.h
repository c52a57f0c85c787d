#pragma once

#include <cstdint>
#include <random>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The game's one seedable random source.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : generator(seed) {}

    void InitState(std::uint32_t seed) { generator.seed(seed); }

    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value();
    glm::vec2 InsideUnitCircle();
    glm::vec3 InsideUnitSphere();

private:
    std::mt19937 generator;
};

}  // namespace engine
