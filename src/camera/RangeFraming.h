#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {
class Node;
}
class DependencyContainer;
class VirtualCamera;

// Pulls the game camera back as the rope reaches farther, so that the hero's range ring on the
// floor and the witches inside it stay on screen in either orientation. It only ever zooms out (the
// authored framing is the closest view), and only where the ring shows: in the hub, where nothing
// is hunted, the hero stays large. Offset and size scale together, so the picture keeps its angle.
class RangeFraming : public engine::Component {
public:
    DependencyContainer* dependencyContainerSO = nullptr;  // reaches the hero (where it is)
    VirtualCamera* virtualCamera = nullptr;
    // The hero's range ring: its local scale is the range's radius.
    engine::Node* rangeRing = nullptr;
    // The share of the half view the ring may reach; the rest leaves room for a target's box at
    // the rim.
    float ringShareOfView = 0.9f;
    // How quickly the camera follows a new range (per second; an upgrade pulls back smoothly).
    float followSpeed = 3.0f;

    void Awake() override;
    void Update() override;

    // How far to stand back (1: as authored) so that a floor ring of `radius` round the looked-at
    // point fits `share` of an orthographic view of half height `size`, looked at from `offset`,
    // on a screen of `aspect` (width / height).
    static float ScaleFor(float radius, float size, const glm::vec3& offset, float aspect, float share);

private:
    float restSize = 0.0f;
};
