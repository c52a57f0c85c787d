#pragma once

#include "engine/scene/Component.h"
#include "hub/WorldBarFacing.h"

namespace engine {
class Node;
class Slider;
}  // namespace engine
class DependencyContainer;

// A slider floating over a burning pillar. Faces the camera; keeps its yaw at 0 under the game
// camera and turns fully towards the close-up cameras.
class ProgressBar : public engine::Component {
public:
    static constexpr float kShowSeconds = 0.3f;

    DependencyContainer* dependencyContainerSO = nullptr;
    engine::Node* container = nullptr;
    engine::Slider* progressBarSlider = nullptr;

    void LateUpdate() override;

    float Value() const;
    void Prepare();
    void SetValue(float value);
    void Show(bool show);

private:
    engine::Node* cameraTransform = nullptr;
    WorldBarFacing facing;
};
