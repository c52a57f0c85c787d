#pragma once

#include "engine/scene/Component.h"

namespace engine {
class LineRenderer;
class Node;
}  // namespace engine
class Harpoon;

// Draws the rope, hides the harpoon's idle arrow while a shot plays and widens the game camera as
// the rope reaches farther.
class HarpoonRenderer : public engine::Component {
public:
    static constexpr float kBaseCameraSize = 13.0f;
    static constexpr float kFarCameraSize = 15.0f;
    static constexpr float kShortShotDistance = 6.0f;
    static constexpr float kLongShotDistance = 13.0f;

    Harpoon* harpoon = nullptr;
    engine::LineRenderer* ropeLineRenderer = nullptr;
    engine::Node* inHarpoonArrow = nullptr;

    // The game camera's size for a rope of `ropeDistance` on a harpoon that shoots `shootDistance`.
    static float CameraSize(float shootDistance, float ropeDistance);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void RopeUpdate();
    void FinishRopeWork();
};
