#pragma once

#include <glm/vec2.hpp>

namespace engine {

enum class PointerPhase { Down, Move, Up };

// One raw pointer event from the platform or a replay; mouse and touch alike. Position in screen
// pixels, origin bottom left, y up.
struct PointerInput {
    PointerPhase phase = PointerPhase::Down;
    int pointerId = 0;  // the mouse is kMousePointer, touches their finger index
    glm::vec2 position{0.0f};

    static constexpr int kMousePointer = -1;
    static constexpr int kStickPointer = -2;  // the keyboard's and gamepad's held drag
};

}  // namespace engine
