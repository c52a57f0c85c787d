#include "camera/RangeFraming.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "camera/VirtualCamera.h"
#include "core/DependencyContainer.h"
#include "core/WorldType.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "hero/PlayerController.h"

float RangeFraming::ScaleFor(float radius, float size, const glm::vec3& offset, float aspect, float share) {
    const float distance = glm::length(offset);
    if (radius <= 0.0f || size <= 0.0f || aspect <= 0.0f || share <= 0.0f || distance <= 0.0f) return 1.0f;
    // Seen from above at an angle, the ring keeps its width and is shortened by the sine of the
    // angle in height.
    const float sinPitch = std::abs(offset.y) / distance;
    const float across = radius / (share * size * aspect);
    const float along = radius * sinPitch / (share * size);
    return std::max({1.0f, across, along});
}

void RangeFraming::Awake() {
    // The size the harpoon rests the camera at; its widening during a throw comes on top.
    if (virtualCamera != nullptr) restSize = virtualCamera->OrthographicSize;
}

void RangeFraming::Update() {
    if (virtualCamera == nullptr) return;
    // Each frame, before the brain reads the camera in LateUpdate: the range, the place and the
    // window's shape may all change.
    const PlayerController* hero =
        dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
    // The ring shows (and witches are in reach) only away from the hub.
    const bool hunting = hero != nullptr && hero->CurrencyWorld() != WorldType::Hub;
    float target = 1.0f;
    if (hunting && rangeRing != nullptr && rangeRing->ActiveInHierarchy()) {
        // Measured from the size the camera rests at on this screen and floor, so that the ring
        // decides only where it needs more than that.
        const float aspect = VirtualCamera::ScreenAspect();
        target = ScaleFor(rangeRing->LocalScale().x, virtualCamera->RestSize(restSize, aspect),
                          virtualCamera->followOffset, aspect, ringShareOfView);
    }
    const float step = std::clamp(GetScene().Time().DeltaTime() * followSpeed, 0.0f, 1.0f);
    float& scale = virtualCamera->FramingScale;
    scale += (target - scale) * step;
    // Settle exactly, so that a camera at rest shows the authored size.
    if (std::abs(target - scale) < 1e-3f) scale = target;
}
