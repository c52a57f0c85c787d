#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "camera/CameraPose.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
class CameraConfiner;
class CameraNoise;
class GroupFraming;

// A camera the brain can look through. It is live while its node is active; the brain uses the
// one made live most recently. It follows a target at a fixed world offset and aims at its look-at
// target; without targets it uses its own node's pose. Companions on its node shape the shot: a
// group framing widens and centres it on what must be seen, a confiner keeps it on the floor, the
// noise shakes it.
class VirtualCamera : public engine::Component {
public:
    // The portrait screen the authored sizes are for (width / height).
    static constexpr float kReferenceAspect = 1080.0f / 1920.0f;

    engine::Node* Follow = nullptr;
    engine::Node* LookAt = nullptr;
    glm::vec3 followOffset{0.0f, 12.0f, -12.0f};
    float OrthographicSize = 10.0f;
    // How far the camera stands back from its authored framing: the follow offset and the size both
    // scale by it, so the picture only zooms out (set by RangeFraming on the game camera).
    float FramingScale = 1.0f;
    // The authored size keeps the world's scale across the screen's shorter side, as the head-up
    // display keeps its own: a landscape screen sees as far across its height as a portrait one
    // across its width, so characters are as large in either orientation.
    bool SizeByShorterSide = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    CameraNoise* Noise() const { return noise; }
    // The pose this camera asks for now on the current screen, shake included.
    CameraPose State() const;
    CameraPose State(float aspect) const;
    // The size `size` becomes on a screen of `aspect` before anyone stands the camera back: shaped
    // by the screen and no larger than the confiner's floor can fill.
    float RestSize(float size, float aspect) const;

    // The width / height of the current screen.
    static float ScreenAspect();
    // The most recently enabled live camera of a scene, or null.
    static VirtualCamera* Latest(const engine::Scene& scene);

private:
    glm::vec3 FollowPosition() const;
    glm::quat Aim(const glm::vec3& position) const;

    CameraNoise* noise = nullptr;
    CameraConfiner* confiner = nullptr;
    GroupFraming* groupFraming = nullptr;
    static std::vector<VirtualCamera*>& Live();
};
