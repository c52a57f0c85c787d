#include "camera/VirtualCamera.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "camera/CameraNoise.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

std::vector<VirtualCamera*>& VirtualCamera::Live() {
    static std::vector<VirtualCamera*> live;
    return live;
}

void VirtualCamera::Awake() {
    noise = GetNode().GetComponent<CameraNoise>();
}

void VirtualCamera::OnEnable() {
    Live().push_back(this);
}

void VirtualCamera::OnDisable() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

VirtualCamera* VirtualCamera::Latest(const engine::Scene& scene) {
    const auto& live = Live();
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        if (&(*it)->GetScene() == &scene) return *it;
    }
    return nullptr;
}

CameraPose VirtualCamera::State() const {
    const engine::Node& self = GetNode();
    CameraPose pose;
    pose.position = Follow != nullptr ? Follow->Position() + followOffset * FramingScale : self.Position();
    pose.rotation = self.Rotation();
    if (LookAt != nullptr) {
        const glm::vec3 direction = LookAt->Position() - pose.position;
        if (glm::dot(direction, direction) > 1e-12f) {
            const glm::vec3 forward = glm::normalize(direction);
            const glm::vec3 up = std::abs(forward.y) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
            pose.rotation = glm::quatLookAtLH(forward, up);
        }
    }
    if (noise != nullptr) pose.position += noise->Offset(GetScene().Time().Time());
    pose.orthographicSize = OrthographicSize * FramingScale;
    return pose;
}
