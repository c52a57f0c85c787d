#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A float-to-float curve through authored keys: cubic Hermite between keys, clamped to the first and
// last value outside them. An empty curve evaluates to 0.
class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);

    // Keys through the given (time, value) points with tangents that follow the neighbours
    // (Catmull-Rom style), the way an editor's "auto" keys look.
    static Curve Smooth(std::initializer_list<std::pair<float, float>> points);
    // Keys whose tangents make straight segments between the points.
    static Curve Linear(std::initializer_list<std::pair<float, float>> points);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }
    // Time of the last key (0 for an empty curve).
    float LastKeyTime() const;

private:
    std::vector<Keyframe> keys;
};

}  // namespace engine
