/*
 * Turns a camera's angle and size into a footprint on level ground and holds it against a floor
 * rectangle. GroundReach measures the footprint for a view of size 1, and CurrentFloor looks the
 * rectangle up afresh on each call. LargestSize compares the two to cap a size, while Confine
 * scales the reach by the pose's own size and shifts the pose.
 */
#include "camera/CameraConfiner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "camera/CameraPose.h"
#include "core/DependencyContainer.h"
#include "core/WorldType.h"
#include "engine/scene/Node.h"
#include "hero/PlayerController.h"
#include "locations/Level.h"
#include "locations/LocationController.h"

namespace {

// A view flatter than this sees too far along the ground to keep it on a floor.
constexpr float kLeastDownward = 0.1f;

}  // namespace

glm::vec2 CameraConfiner::GroundReach(const glm::quat& rotation, float aspect) {
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    // Zero tells both callers that there is no usable footprint. Past this check forward.y is at
    // most -0.1, which bounds the divisions by it.
    if (forward.y > -kLeastDownward) return glm::vec2(0.0f);
    const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    // A point of the view plane slides along the view onto the ground.
    const auto onGround = [&](const glm::vec3& across) { return across - forward * (across.y / forward.y); };
    const glm::vec3 sideways = onGround(right * aspect);
    const glm::vec3 upwards = onGround(up);
    // Summing the absolute parts boxes the slanted outline. Looking 45 degrees down along z at
    // aspect 0.5 gives 0.5 in x and about 1.41 in z.
    return {std::abs(sideways.x) + std::abs(upwards.x), std::abs(sideways.z) + std::abs(upwards.z)};
}

bool CameraConfiner::CurrentFloor(Floor& floor) const {
    const PlayerController* hero =
        dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
    if (hero == nullptr) return false;
    if (hero->CurrencyWorld() == WorldType::Hub) {
        // Filled in even when the result is false, so callers must test the result first.
        floor = hubFloor;
        return hubFloor.low.x < hubFloor.high.x && hubFloor.low.y < hubFloor.high.y;
    }
    const LocationController* locations = dependencyContainerSO->LocationController;
    const Level* level = locations != nullptr ? locations->CurrencyLevel() : nullptr;
    if (level == nullptr || level->NavigationGeometry.vertices.empty()) return false;
    const glm::vec3 at = level->GetNode().Position();
    floor.low = glm::vec2(std::numeric_limits<float>::max());
    floor.high = glm::vec2(std::numeric_limits<float>::lowest());
    floor.height = at.y + level->NavigationGeometry.vertices.front().y;
    for (const glm::vec3& vertex : level->NavigationGeometry.vertices) {
        floor.low = glm::min(floor.low, glm::vec2(at.x + vertex.x, at.z + vertex.z));
        floor.high = glm::max(floor.high, glm::vec2(at.x + vertex.x, at.z + vertex.z));
    }
    return true;
}

float CameraConfiner::LargestSize(const glm::quat& rotation, float aspect) const {
    constexpr float kUnbounded = std::numeric_limits<float>::max();
    Floor floor;
    const glm::vec2 reach = GroundReach(rotation, aspect);
    if (!CurrentFloor(floor) || reach.x <= 0.0f || reach.y <= 0.0f) return kUnbounded;
    // Half the floor plus the margin, per axis; the tighter axis decides. A 20 by 30 floor with
    // margin 1.5 leaves 11.5 and 16.5.
    const glm::vec2 room = (floor.high - floor.low) * 0.5f + glm::vec2(margin);
    return std::min(room.x / reach.x, room.y / reach.y);
}

void CameraConfiner::Confine(CameraPose& pose, float aspect) const {
    Floor floor;
    const glm::vec2 reach = GroundReach(pose.rotation, aspect) * pose.orthographicSize;
    if (!CurrentFloor(floor) || reach.x <= 0.0f) return;
    const glm::vec3 forward = pose.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    // Where the view's central ray meets the floor's height.
    const glm::vec3 middle = pose.position + forward * ((floor.height - pose.position.y) / forward.y);
    const glm::vec2 seen(middle.x, middle.z);
    glm::vec2 kept;
    for (int axis = 0; axis < 2; ++axis) {
        const float lowest = floor.low[axis] - margin + reach[axis];
        const float highest = floor.high[axis] + margin - reach[axis];
        // With x from -10 to 10 and margin 1.5, a reach of 4 allows -7.5 to 7.5. A reach of 12
        // gives 0.5 and -0.5, a crossed range that clamp must not receive, so the middle is taken.
        kept[axis] = lowest <= highest ? std::clamp(seen[axis], lowest, highest)
                                       : (floor.low[axis] + floor.high[axis]) * 0.5f;
    }
    pose.position.x += kept.x - seen.x;
    pose.position.z += kept.y - seen.y;
}
