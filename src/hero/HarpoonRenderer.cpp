/*
 * Copies the harpoon's points into the line renderer on each rope update and derives a camera size
 * from the rope's measured length. It keeps no rope state of its own: the harpoon's hooks drive it
 * between OnEnable and OnDisable, so the harpoon reference must stay the same between those two
 * calls.
 */
#include "hero/HarpoonRenderer.h"

#include <algorithm>

#include "camera/CineCameraController.h"
#include "engine/log/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Node.h"
#include "hero/Harpoon.h"

namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

float InverseLerp(float a, float b, float value) {
    // Avoids dividing by zero; a harpoon with shot distance 0 therefore gets the base camera size.
    if (a == b) return 0.0f;
    return std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

}  // namespace

// The shot distance picks the widest size, then the rope's share of that distance picks a size up
// to it. For a shot distance of 9.5 the widest is halfway, 14; a rope of 4.75 is half out, so the
// result is 13.5. Both shares are clamped, so a wavy rope longer than the shot distance widens no
// further.
float HarpoonRenderer::CameraSize(float shootDistance, float ropeDistance) {
    const float farthest = Lerp(kBaseCameraSize, kFarCameraSize,
                                InverseLerp(kShortShotDistance, kLongShotDistance, shootDistance));
    return Lerp(kBaseCameraSize, farthest, InverseLerp(0.0f, shootDistance, ropeDistance));
}

void HarpoonRenderer::Awake() {
    if (harpoon == nullptr || ropeLineRenderer == nullptr) {
        engine::Log::Error("HarpoonRenderer needs its harpoon and its line; the rope is not drawn");
    }
    if (inHarpoonArrow != nullptr) inHarpoonArrow->SetActive(true);
}

void HarpoonRenderer::OnEnable() {
    if (harpoon == nullptr) return;
    harpoon->RopeUpdateAction.Add(this, &HarpoonRenderer::RopeUpdate);
    harpoon->FinishRopeWorkAction.Add(this, &HarpoonRenderer::FinishRopeWork);
    if (ropeLineRenderer != nullptr) {
        // The line takes a full rope without growing during a shot.
        ropeLineRenderer->SetPositionCount(static_cast<int>(harpoon->RopePointCapacity()));
        ropeLineRenderer->SetPositionCount(0);
    }
}

void HarpoonRenderer::OnDisable() {
    if (harpoon == nullptr) return;
    harpoon->RopeUpdateAction.Remove(this, &HarpoonRenderer::RopeUpdate);
    harpoon->FinishRopeWorkAction.Remove(this, &HarpoonRenderer::FinishRopeWork);
}

void HarpoonRenderer::RopeUpdate() {
    const std::vector<RopePoint>& points = harpoon->RopePoints();
    if (ropeLineRenderer != nullptr) {
        ropeLineRenderer->SetPositionCount(static_cast<int>(points.size()));
        for (std::size_t i = 0; i < points.size(); ++i) {
            ropeLineRenderer->SetPosition(static_cast<int>(i), points[i].PointLine);
        }
    }
    // Measuring walks the whole polyline, so it is skipped when nobody listens; the harpoon's
    // ResultDistance is then not refreshed either.
    if (CineCameraController::ChangeCameraOrphograhicSizeAction.HasSubscribers()) {
        CineCameraController::ChangeCameraOrphograhicSizeAction.Raise(
            CameraType::GameCamera, CameraSize(harpoon->ShootDistance, harpoon->GetRopeDistance()));
    }
    // The arrow is hidden by the first update of a shot, even one with an empty rope; later
    // updates find it inactive.
    if (inHarpoonArrow != nullptr && inHarpoonArrow->ActiveSelf()) inHarpoonArrow->SetActive(false);
}

void HarpoonRenderer::FinishRopeWork() {
    if (ropeLineRenderer != nullptr) ropeLineRenderer->SetPositionCount(0);
    if (inHarpoonArrow != nullptr) inHarpoonArrow->SetActive(true);
}
