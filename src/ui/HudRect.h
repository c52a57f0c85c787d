#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {
class Scene;
class UIRect;
}

// Marks a head-up display control (settings button, witch counter, inventory column) as ground
// that world labels and markers keep out of, so nothing drawn for the world covers a control.
// Registered while enabled; the rect is read as drawn, every time it is asked.
class HudRect : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    // The enabled controls' screen rects, grown by `margin` pixels each side, that contain `point`.
    static bool Covers(glm::vec2 point, glm::vec2 margin = glm::vec2(0.0f));
    // `point` moved the shortest way out of every control's rect grown by `halfSize`, then kept within
    // the screen (`screen` pixels); a point already clear comes back as it was.
    static glm::vec2 PushOut(glm::vec2 point, glm::vec2 halfSize, glm::vec2 screen);
    // Whether a world point, as the main camera shows it, falls on a control (grown by `margin`).
    static bool CoversWorld(engine::Scene& scene, const glm::vec3& world, glm::vec2 margin);
    static const std::vector<const HudRect*>& All() { return all; }
    engine::Rect ScreenRect() const;

private:
    static inline std::vector<const HudRect*> all;
};
