#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "ui/IndicatorType.h"

class DependencyContainer;
class Indicator;
class Target;
namespace engine {
class Camera;
}

// Draws the markers of the registered targets every frame after the updates: a box over a target
// on screen, an arrow on the screen's edge (inside screenBoundOffset of the half-screen) pointing at
// one off screen.
class OffScreenIndicator : public engine::Component {
public:
    // Screen pixels a marker keeps from the head-up display's controls.
    static constexpr float kHudMargin = 60.0f;

    DependencyContainer* dependencyContainerSO = nullptr;
    float screenBoundOffset = 0.9f;
    glm::vec3 screenCentre{0.0f};
    glm::vec3 screenBounds{0.0f};
    std::vector<Target*> targets;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Screen centre and bounds from a screen size in pixels.
    void SetScreenSize(float width, float height);
    // Turns a screen point `p` (pixels, z the depth) of a target off screen into the arrow's place
    // on the screen's edge (z 0); `angle` gets the arrow's direction in radians.
    void GetArrowIndicatorPositionAndAngle(glm::vec3& p, float& angle) const;
    // Drops a target's widget and the target itself (a target that is caught or destroyed).
    void ForgetTarget(Target& target);

private:
    void DrawIndicators();
    // The enabled main camera; null while there is none (the loading screen switches it off).
    engine::Camera* MainCamera() const;
    // The target's widget of `type`, taken from that type's pool when it has none.
    Indicator* GetIndicator(Target& target, IndicatorType type);
};
