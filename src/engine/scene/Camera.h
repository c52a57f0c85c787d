#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;

// A camera on a node: looks along the node's forward axis. The renderer draws through the scene's
// main camera; the game projects world points with it.
class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 10.0f;  // half the view height in world units
    float fieldOfView = 60.0f;       // vertical, degrees, for perspective
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color backgroundColor = Color::Hex(0x87B5D9);
    bool isMain = false;

    ~Camera() override;
    void Awake() override;

    // World to clip space for a viewport of the given aspect (width / height).
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // World point to screen pixels (origin bottom left, y up); z is the distance along the view.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const;

    // The camera's view of one frame, to project many points without building the matrices again.
    struct ScreenProjection {
        glm::mat4 viewProjection{1.0f};
        glm::vec3 eye{0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};
        glm::vec2 screenSize{0.0f};
        // As WorldToScreenPoint.
        glm::vec3 Project(const glm::vec3& world) const;
    };
    ScreenProjection ProjectionOnto(const glm::vec2& screenSize) const;

    // The scene's main camera: the first woken camera marked isMain (null when none).
    static Camera* Main(Scene& scene);
    // Every woken camera of every scene, in the order they woke: a frame looks its camera up here
    // instead of among all the scene's components.
    static const std::vector<Camera*>& Woken();
};

}  // namespace engine
