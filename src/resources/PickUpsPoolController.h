#pragma once

#include <glm/vec3.hpp>

#include "core/ResourceType.h"
#include "engine/events/Hook.h"
#include "engine/scene/Component.h"

// The pool of pickups lying in the hub. A burning pillar asks for a coin pickup where each of its
// flying coins lands.
class PickUpsPoolController : public engine::Component {
public:
    // Position, Euler angles, kind, what the pickup is worth.
    static inline engine::Hook<glm::vec3, glm::vec3, ResourceType, int> CreatePickUpAction;
};
