/*
 * Turns a slot's strength, vibrato and duration into a list of offsets equally spaced in time,
 * then eases from one to the next. BuildShake or BuildPunch fills `offsets` and `segment` in the
 * slot, and Sample only reads them, so a path must be built again if the duration changes. Both
 * builders store zero as the last point.
 */
#include "engine/tween/ShakePath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/random/Random.h"
#include "engine/tween/EaseFunction.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

namespace {

// Vibrato is points per second, cut to a whole number: 10 over 0.55 s gives 5. At least two points
// keep the builders' division by `count - 1` valid.
int SegmentCount(const TweenSlot& slot) {
    return std::max(2, static_cast<int>(static_cast<float>(slot.vibrato) * slot.duration));
}

glm::vec3 RandomDirection(Random& random) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const glm::vec3 v = random.InsideUnitSphere();
        const float length = glm::length(v);
        // A vector this short has no reliable direction, so it is drawn again; after eight tries
        // the x axis serves.
        if (length > 1e-3f) return v / length;
    }
    return {1.0f, 0.0f, 0.0f};
}

// `direction` turned by up to `degrees` about a random axis across it.
glm::vec3 Turn(const glm::vec3& direction, float degrees, Random& random) {
    if (degrees <= 0.0f) return direction;
    glm::vec3 axis = glm::cross(direction, RandomDirection(random));
    const float length = glm::length(axis);
    // The random direction was nearly parallel to `direction`, so the cross product gives no
    // usable axis.
    if (length < 1e-4f) return direction;
    axis /= length;
    const float angle = glm::radians(random.Range(-degrees, degrees));
    return glm::normalize(glm::angleAxis(angle, axis) * direction);
}

}  // namespace

void ShakePath::BuildShake(TweenSlot& slot, Random& random) {
    const int count = SegmentCount(slot);
    slot.offsets.resize(static_cast<std::size_t>(count));
    slot.segment = slot.duration / static_cast<float>(count);
    glm::vec3 direction = RandomDirection(random);
    const float randomness = std::clamp(slot.randomness, 0.0f, 180.0f);
    for (int i = 0; i < count - 1; ++i) {
        // With 5 points the fade gives 1, 0.75, 0.5 and 0.25 before the closing zero.
        const float strength =
            slot.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
        slot.offsets[static_cast<std::size_t>(i)] = direction * slot.strength * strength;
        // Shakes swing back and forth: the next way out starts from the opposite of this one.
        direction = Turn(-direction, randomness, random);
    }
    slot.offsets.back() = glm::vec3(0.0f);
}

void ShakePath::BuildPunch(TweenSlot& slot) {
    const int count = SegmentCount(slot);
    slot.offsets.resize(static_cast<std::size_t>(count));
    slot.segment = slot.duration / static_cast<float>(count);
    const float elasticity = std::clamp(slot.elasticity, 0.0f, 1.0f);
    for (int i = 0; i < count - 1; ++i) {
        const float decay = 1.0f - static_cast<float>(i) / static_cast<float>(count - 1);
        // Odd points swing to the opposite side, scaled by elasticity: 5 points at 0.5 give 1,
        // -0.375, 0.5, -0.125, 0.
        const float swing = i % 2 == 0 ? 1.0f : -elasticity;
        slot.offsets[static_cast<std::size_t>(i)] = slot.strength * (decay * swing);
    }
    slot.offsets.back() = glm::vec3(0.0f);
}

glm::vec3 ShakePath::Sample(const TweenSlot& slot, float time) {
    if (slot.offsets.empty() || slot.duration <= 0.0f) return glm::vec3(0.0f);
    const int count = static_cast<int>(slot.offsets.size());
    const float segment = slot.segment;  // made with the path: the step need not wait on a division
    // At `time` equal to the duration the quotient can reach `count`; the clamp keeps it on the
    // last segment.
    const int index = std::clamp(static_cast<int>(time / segment), 0, count - 1);
    const float local = time - segment * static_cast<float>(index);
    // The starting zero is not stored, so the first segment supplies it here.
    const glm::vec3 from = index == 0 ? glm::vec3(0.0f) : slot.offsets[static_cast<std::size_t>(index - 1)];
    const glm::vec3 to = slot.offsets[static_cast<std::size_t>(index)];
    const float eased =
        EaseFunction::Evaluate(slot.ease, local, segment, slot.overshootOrAmplitude, slot.period);
    return from + (to - from) * eased;
}

}  // namespace engine
