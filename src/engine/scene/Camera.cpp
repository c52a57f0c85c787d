/*
 * Turns a camera's node pose and lens fields into matrices and screen points, and keeps one list
 * of woken cameras shared by all scenes. Awake adds a camera to the list and the destructor takes
 * it out, so Main and Woken hold no dead pointers. ProjectionOnto builds the matrices once, and
 * Project reuses them for each point.
 */
#include "engine/scene/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Node.h"

namespace engine {

namespace {

std::vector<Camera*>& WokenCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

Camera::~Camera() {
    auto& cameras = WokenCameras();
    const auto it = std::find(cameras.begin(), cameras.end(), this);
    if (it != cameras.end()) cameras.erase(it);
}

void Camera::Awake() {
    WokenCameras().push_back(this);
}

const std::vector<Camera*>& Camera::Woken() {
    return WokenCameras();
}

glm::mat4 Camera::ViewMatrix() const {
    const Node& node = GetNode();
    const glm::vec3 eye = node.Position();
    // The world is left-handed (x right, y up, z forward), so view and projection are too.
    return glm::lookAtLH(eye, eye + node.Forward(), node.Up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    if (orthographic) {
        // With size 10 and aspect 2 the view spans -20 to 20 across and -10 to 10 up.
        const float h = orthographicSize;
        const float w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const {
    return ProjectionOnto(screenSize).Project(world);
}

Camera::ScreenProjection Camera::ProjectionOnto(const glm::vec2& screenSize) const {
    // A viewport with no height takes aspect 1 rather than dividing by zero.
    const float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    return {ProjectionMatrix(aspect) * ViewMatrix(), GetNode().Position(), GetNode().Forward(), screenSize};
}

glm::vec3 Camera::ScreenProjection::Project(const glm::vec3& world) const {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    // Under perspective w is 0 in the eye's own plane; dividing by 1 keeps the result finite.
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    const glm::vec3 ndc = glm::vec3(clip) / w;
    const float depth = glm::dot(world - eye, forward);
    // An ndc.x of 0.5 on a width of 800 gives 600; depth is negative behind the camera.
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, depth};
}

Camera* Camera::Main(Scene& scene) {
    for (Camera* camera : WokenCameras()) {
        if (camera->isMain && &camera->GetNode().GetScene() == &scene) return camera;
    }
    return nullptr;
}

}  // namespace engine
