/*
 * Turns a world-space bar along the line from the camera to it, and skips the work while nothing
 * has changed. Face compares the camera position, the yaw flag and the bar's transform version
 * with those of its last turn, and writes the angles from Rotation only when one differs.
 */
#include "hub/WorldBarFacing.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Node.h"

glm::vec3 WorldBarFacing::Rotation(const glm::vec3& cameraPosition, const glm::vec3& ownPosition,
                                   bool dropYaw) {
    const glm::vec3 relativePos = ownPosition - cameraPosition;
    glm::vec3 rotation(0.0f);
    // A bar standing on the camera has no direction to normalize, so it gets zero angles.
    if (glm::dot(relativePos, relativePos) > 1e-12f) {
        const glm::vec3 forward = glm::normalize(relativePos);
        // When forward is almost vertical, the Y axis is nearly parallel to it and cannot fix the
        // roll, so Z serves as up.
        const glm::vec3 up = std::abs(forward.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        rotation = engine::Node::EulerFromQuat(glm::quatLookAtLH(forward, up));
    }
    if (dropYaw) rotation.y = 0.0f;
    return rotation;
}

void WorldBarFacing::Face(engine::Node& bar, const glm::vec3& cameraPosition, bool dropYaw) {
    if (faced && cameraPosition == facedCamera && dropYaw == droppedYaw &&
        bar.TransformVersion() == barVersion)
        return;
    bar.SetEulerAngles(Rotation(cameraPosition, bar.Position(), dropYaw));
    bar.LocalToWorld();  // the version counts changes from a read on
    faced = true;
    facedCamera = cameraPosition;
    droppedYaw = dropYaw;
    // Read after the turn, so that the bar's own rotation does not count as a change on the next
    // call.
    barVersion = bar.TransformVersion();
}
