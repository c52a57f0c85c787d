/*
 * Keeps a list of enabled virtual cameras shared by all scenes and computes the pose each one asks
 * for. Latest picks from the list by scene, newest first. State builds on its own steps in order:
 * position, aim from that position, size, group framing, confining and finally noise. Nothing is
 * stored, so each call reflects the nodes as they are.
 */
#include "camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "camera/CameraConfiner.h"
#include "camera/CameraNoise.h"
#include "camera/GroupFraming.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Screen.h"

std::vector<VirtualCamera*>& VirtualCamera::Live() {
    static std::vector<VirtualCamera*> live;
    return live;
}

void VirtualCamera::Awake() {
    noise = GetNode().GetComponent<CameraNoise>();
    confiner = GetNode().GetComponent<CameraConfiner>();
    groupFraming = GetNode().GetComponent<GroupFraming>();
}

void VirtualCamera::OnEnable() {
    Live().push_back(this);
}

void VirtualCamera::OnDisable() {
    auto& live = Live();
    // The list holds raw pointers, so a camera must leave it before it is destroyed.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

VirtualCamera* VirtualCamera::Latest(const engine::Scene& scene) {
    const auto& live = Live();
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        if (&(*it)->GetScene() == &scene) return *it;
    }
    return nullptr;
}

float VirtualCamera::ScreenAspect() {
    const glm::vec2 screen = engine::Screen::Size();
    return screen.y > 0.0f ? screen.x / screen.y : 1.0f;
}

glm::vec3 VirtualCamera::FollowPosition() const {
    return Follow != nullptr ? Follow->Position() + followOffset * FramingScale : GetNode().Position();
}

glm::quat VirtualCamera::Aim(const glm::vec3& position) const {
    if (LookAt == nullptr) return GetNode().Rotation();
    const glm::vec3 direction = LookAt->Position() - position;
    // Coinciding points give no direction to normalize, so the node's own rotation stands in.
    if (glm::dot(direction, direction) <= 1e-12f) return GetNode().Rotation();
    const glm::vec3 forward = glm::normalize(direction);
    // Looking almost straight up or down, the y axis would be parallel to the view and give no
    // sideways axis.
    const glm::vec3 up = std::abs(forward.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::quatLookAtLH(forward, up);
}

float VirtualCamera::RestSize(float size, float aspect) const {
    // In portrait this keeps the half width, size times aspect, the same on every screen;
    // landscape counts as aspect 1.
    if (SizeByShorterSide && aspect > 0.0f) size *= kReferenceAspect / std::min(aspect, 1.0f);
    if (confiner != nullptr) size = std::min(size, confiner->LargestSize(Aim(FollowPosition()), aspect));
    return size;
}

CameraPose VirtualCamera::State() const {
    return State(ScreenAspect());
}

CameraPose VirtualCamera::State(float aspect) const {
    CameraPose pose;
    pose.position = FollowPosition();
    pose.rotation = Aim(pose.position);
    // The framing scale comes after the floor's cap, so a pulled-back view may outgrow the floor;
    // Confine then centres it.
    pose.orthographicSize = RestSize(OrthographicSize, aspect) * FramingScale;
    if (groupFraming != nullptr && Follow != nullptr) groupFraming->Frame(*Follow, pose, aspect);
    if (confiner != nullptr) confiner->Confine(pose, aspect);
    // Added last, so confining does not cancel the shake at the floor's edge.
    if (noise != nullptr) pose.position += noise->Offset(GetScene().Time().Time());
    return pose;
}
