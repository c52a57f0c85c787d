#pragma once

#include <glm/vec2.hpp>

namespace engine {

// One pointer (finger or mouse) as the UI handlers see it. Screen pixels, origin bottom left, y up.
struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};          // since the last event of this pointer
    glm::vec2 pressPosition{0.0f};  // where it went down
};

}  // namespace engine
