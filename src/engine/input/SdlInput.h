#pragma once

#include <glm/vec2.hpp>

union SDL_Event;

namespace engine {

class InputSystem;

// Translates SDL events into the input system: the left mouse button and touches become pointer
// events (touch-made mouse events are dropped), WASD and arrows and the first game controller's left
// stick steer the virtual stick. `windowSize` in pixels, to turn SDL's y-down into y-up.
class SdlInput {
public:
    // True when the event was input and has been taken.
    static bool Translate(const SDL_Event& event, const glm::vec2& windowSize, InputSystem& input);
};

}  // namespace engine
