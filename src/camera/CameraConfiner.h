#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

class DependencyContainer;
struct CameraPose;

// Keeps its virtual camera's view on the floor the hero plays on: the ground seen at the view's
// edges stays within the floor's bounds and a margin (which shows the walls), so no screen is spent
// on the country around. Where the floor is narrower than the view, the view is centred on it.
class CameraConfiner : public engine::Component {
public:
    // The floor's rectangle (x, z) and height.
    struct Floor {
        glm::vec2 low{0.0f};
        glm::vec2 high{0.0f};
        float height = 0.0f;
    };

    DependencyContainer* dependencyContainerSO = nullptr;  // the hero's world and the hunted level
    // The hub's floor; none while low is not below high.
    Floor hubFloor;
    // How far past the floor's edge the view may reach.
    float margin = 1.5f;

    // The floor the hero stands on now; false where there is none to keep to.
    bool CurrentFloor(Floor& floor) const;
    // The largest size whose view, turned by `rotation`, fits the current floor (very large when
    // there is no floor or the view does not look down on it).
    float LargestSize(const glm::quat& rotation, float aspect) const;
    // Moves `pose` sideways until its view lies on the current floor.
    void Confine(CameraPose& pose, float aspect) const;

    // How far the view of size 1, turned by `rotation`, reaches on level ground from its middle
    // along x and z; zero when it does not look down.
    static glm::vec2 GroundReach(const glm::quat& rotation, float aspect);
};
