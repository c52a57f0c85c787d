/*
 * Moves the real camera to the pose of the scene's latest live virtual camera on each late update.
 * Apply records every pose it sets, so a blend interrupted by another switch continues from what
 * was on screen.
 */
#include "camera/CameraBrain.h"

#include <algorithm>

#include "camera/VirtualCamera.h"
#include "engine/log/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

void CameraBrain::Awake() {
    camera = GetNode().GetComponent<engine::Camera>();
    if (camera == nullptr) engine::Log::Error("CameraBrain is not on a camera node");
    shown.position = GetNode().Position();
    shown.rotation = GetNode().Rotation();
    if (camera != nullptr) shown.orthographicSize = camera->orthographicSize;
}

void CameraBrain::LateUpdate() {
    VirtualCamera* latest = VirtualCamera::Latest(GetScene());
    if (latest == nullptr) return;  // nothing live: the camera stays where it is
    if (latest != active) {
        // The first live camera is cut to, as there is no earlier one to blend from.
        const bool cut = active == nullptr || DefaultBlendTime <= 0.0f;
        active = latest;
        blendFrom = shown;
        blendDuration = cut ? 0.0f : DefaultBlendTime;
        blendElapsed = 0.0f;
    }
    const CameraPose target = active->State();
    if (!IsBlending()) {
        Apply(target);
        return;
    }
    // IsBlending has ruled out a zero duration, so the division below is defined.
    blendElapsed += GetScene().Time().DeltaTime();
    const float t = std::clamp(blendElapsed / blendDuration, 0.0f, 1.0f);
    // Smoothstep eases both ends: t 0.25 gives 0.0625 * 2.5, about 0.16.
    const float eased = t * t * (3.0f - 2.0f * t);
    Apply(CameraPose::Lerp(blendFrom, target, eased));
}

void CameraBrain::Apply(const CameraPose& pose) {
    shown = pose;
    GetNode().SetPositionAndRotation(pose.position, pose.rotation);
    if (camera != nullptr) camera->orthographicSize = pose.orthographicSize;
}
