#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {
class Node;
}
struct CameraPose;

// Something a shot must show whole: a standing body from its feet up.
struct ShotSubject {
    glm::vec3 base{0.0f};
    float height = 2.0f;
    float radius = 0.5f;
};

// Frames a group on its virtual camera's node: the shot is centred on the group's bounds as seen
// from the camera's angle and widened until they fit the free part of the screen, in portrait and in
// landscape alike. The camera's authored size is the closest shot; a larger size asked for later
// widens the fitted group by the same share.
class GroupFraming : public engine::Component {
public:
    // Fills `out` (emptied first) with what a shot of `followed` must show.
    std::function<void(const engine::Node& followed, std::vector<ShotSubject>& out)> gatherSubjects;
    // The part of the screen the group goes in (0..1 from the bottom left), clear of the panel's
    // controls, for a portrait and for a landscape screen.
    glm::vec2 portraitLow{0.0f};
    glm::vec2 portraitHigh{1.0f};
    glm::vec2 landscapeLow{0.0f};
    glm::vec2 landscapeHigh{1.0f};

    void Awake() override;

    // Centres and widens `pose` (as the camera asks for it) on the subjects of `followed`.
    void Frame(const engine::Node& followed, CameraPose& pose, float aspect) const;

private:
    float closestSize = 0.0f;
    // Gathered afresh for every pose; kept to reuse its room.
    mutable std::vector<ShotSubject> subjects;
};
