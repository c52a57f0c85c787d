#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "camera/CameraPose.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
class CameraNoise;

// A camera the brain can look through. It is live while its node is active; the brain uses the
// one made live most recently. It follows a target at a fixed world offset and aims at its look-at
// target; without targets it uses its own node's pose.
class VirtualCamera : public engine::Component {
public:
    engine::Node* Follow = nullptr;
    engine::Node* LookAt = nullptr;
    glm::vec3 followOffset{0.0f, 12.0f, -12.0f};
    float OrthographicSize = 10.0f;
    // How far the camera stands back from its authored framing: the follow offset and the size both
    // scale by it, so the picture only zooms out (set by RangeFraming on the game camera).
    float FramingScale = 1.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    CameraNoise* Noise() const { return noise; }
    // The pose this camera asks for now, shake included.
    CameraPose State() const;

    // The most recently enabled live camera of a scene, or null.
    static VirtualCamera* Latest(const engine::Scene& scene);

private:
    CameraNoise* noise = nullptr;
    static std::vector<VirtualCamera*>& Live();
};
