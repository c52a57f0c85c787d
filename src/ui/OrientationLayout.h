#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace engine {
class UIRect;
}

// Places rects one way on a portrait screen and another on a landscape one, for controls whose
// portrait place would cover the play on a wide screen (the hero stands in the middle of both).
class OrientationLayout : public engine::Component {
public:
    struct Place {
        glm::vec2 anchor{0.5f};
        glm::vec2 position{0.0f};
        glm::vec2 size{100.0f};
        float turnDegrees = 0.0f;  // about the screen's normal, anticlockwise
    };
    struct Entry {
        engine::UIRect* rect = nullptr;
        Place portrait;
        Place landscape;
    };

    std::vector<Entry> entries;

    void OnEnable() override;
    void Update() override;

    bool IsLandscape() const { return landscape; }

private:
    void Apply();

    bool landscape = false;
    bool applied = false;
};
