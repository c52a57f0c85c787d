#pragma once

#include <glm/vec2.hpp>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class Sprite;

// A sprite drawn at its node: turned to the camera (billboard) or lying in the node's xy plane.
class SpriteRenderer : public Component {
public:
    const Sprite* sprite = nullptr;
    Color color = Color::White();
    glm::vec2 size{1.0f, 1.0f};  // world units before the node's scale
    bool billboard = true;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
