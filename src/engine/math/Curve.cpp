/*
 * Builds keys sorted by time and interpolates between the two around the requested time. Smooth
 * and Linear derive tangents in the order given, before the constructor sorts, so their points
 * must already ascend in time.
 */
#include "engine/math/Curve.h"

#include <algorithm>

namespace engine {

// A stable sort keeps keys of equal time in their given order, which decides the value after a
// jump.
Curve::Curve(std::vector<Keyframe> k) : keys(std::move(k)) {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Smooth(std::initializer_list<std::pair<float, float>> points) {
    std::vector<Keyframe> k;
    for (const auto& [t, v] : points) k.push_back({t, v, 0.0f, 0.0f});
    for (std::size_t i = 0; i < k.size(); ++i) {
        if (k.size() < 2) break;
        // An end key stands in for its missing neighbour, making its slope one-sided. For (0, 0),
        // (1, 2), (3, 4) the slopes are 2, 4/3 and 1.
        const Keyframe& prev = k[i == 0 ? 0 : i - 1];
        const Keyframe& next = k[i + 1 < k.size() ? i + 1 : i];
        const float span = next.time - prev.time;
        const float slope = span > 0.0f ? (next.value - prev.value) / span : 0.0f;
        k[i].inTangent = slope;
        k[i].outTangent = slope;
    }
    return Curve(std::move(k));
}

Curve Curve::Linear(std::initializer_list<std::pair<float, float>> points) {
    std::vector<Keyframe> k;
    for (const auto& [t, v] : points) k.push_back({t, v, 0.0f, 0.0f});
    for (std::size_t i = 0; i + 1 < k.size(); ++i) {
        const float span = k[i + 1].time - k[i].time;
        const float slope = span > 0.0f ? (k[i + 1].value - k[i].value) / span : 0.0f;
        k[i].outTangent = slope;
        k[i + 1].inTangent = slope;
    }
    return Curve(std::move(k));
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Time now lies strictly between the first and last key, so both neighbours exist.
    const auto upper = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(upper - 1);
    const Keyframe& b = *upper;
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time, so span scales them to s. Linear keys (0, 0) and (2, 4) have
    // slope 2; at time 1 this gives 0 + 0.5 + 2 - 0.5 = 2.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

float Curve::LastKeyTime() const { return keys.empty() ? 0.0f : keys.back().time; }

}  // namespace engine
