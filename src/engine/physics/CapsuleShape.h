#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/WorldShape.h"

namespace engine {

class Node;

// The world shape of a capsule standing along a node's up axis (capsule colliders and movers).
class CapsuleShape {
public:
    static WorldShape Upright(const Node& node, const glm::vec3& center, float radius, float height);
};

}  // namespace engine
