#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Where the keyboard and the gamepad steer from: the on-screen joystick reports its centre and the
// drag length that means full deflection, both in screen pixels.
class StickAnchor {
public:
    virtual ~StickAnchor() = default;
    // False while no joystick can be steered (hidden, no canvas).
    virtual bool GetStickAnchor(glm::vec2& centre, float& radius) const = 0;
};

}  // namespace engine
