/*
 * Converts tweened values to and from the four floats of a glm::vec4, with unused components set
 * to zero, so that one formula, start + change * factor, can serve every kind that adds.
 */
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/math/Color.h"

namespace engine {

// Every tweened value travels through the engine as four floats.
inline glm::vec4 Pack(float v) {
    return {v, 0.0f, 0.0f, 0.0f};
}
inline glm::vec4 Pack(int v) {
    return {static_cast<float>(v), 0.0f, 0.0f, 0.0f};
}
inline glm::vec4 Pack(const glm::vec2& v) {
    return {v.x, v.y, 0.0f, 0.0f};
}
inline glm::vec4 Pack(const glm::vec3& v) {
    return {v.x, v.y, v.z, 0.0f};
}
inline glm::vec4 Pack(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec4 Pack(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
inline glm::quat UnpackQuat(const glm::vec4& v) {
    // glm's constructor takes w first, while Pack stores it last.
    return glm::quat(v.w, v.x, v.y, v.z);
}
inline Color UnpackColor(const glm::vec4& v) {
    return {v.x, v.y, v.z, v.w};
}

}  // namespace engine
