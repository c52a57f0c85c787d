#pragma once

#include "camera/CameraPose.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}
class VirtualCamera;

// Drives the real camera on its node from the live virtual cameras. When the live camera changes it
// blends from the pose shown at that moment over the default blend time (0 cuts).
class CameraBrain : public engine::Component {
public:
    float DefaultBlendTime = 2.0f;

    void Awake() override;
    void LateUpdate() override;

    VirtualCamera* ActiveVirtualCamera() const { return active; }
    bool IsBlending() const { return blendDuration > 0.0f && blendElapsed < blendDuration; }

private:
    void Apply(const CameraPose& pose);

    engine::Camera* camera = nullptr;
    VirtualCamera* active = nullptr;
    CameraPose shown;
    CameraPose blendFrom;
    float blendDuration = 0.0f;
    float blendElapsed = 0.0f;
};
