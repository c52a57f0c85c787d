#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/NavPath.h"
#include "engine/scene/Component.h"
#include "engine/scene/NodeLink.h"

namespace engine {
class LineRenderer;
class Node;
}  // namespace engine
class DependencyContainer;

// A line along the navigation mesh from the hero to what it should go to: the current tutorial
// step in the hub, the nearest witch out hunting. The corners are looked for again every
// updateDelay seconds, and as soon as either end has moved kGlideReach since. The drawn points
// glide towards the corners, but never lag one by more than kGlideReach: the mesh keeps the path
// farther than that from every prop, so a gliding line is never drawn through one. A point snaps
// when the number of corners changes, when the end is new and when its corner is farther away
// (the path went round the other side of something).
class TutorialArrowPath : public engine::Component {
public:
    // Less than the mesh's room between a path and a prop, less half the line's width.
    static constexpr float kGlideReach = 0.3f;

    DependencyContainer* dependencyContainerSO = nullptr;
    bool useLineRenderer = true;
    float updateDelay = 1.0f;
    float smoothMoveLerp = 5.0f;
    float height = 2.0f;
    // Repeats of the line's pattern per unit of length.
    float lineRendererOffset = 2.5f;
    engine::LineRenderer* pathRenderer = nullptr;
    engine::Node* pointFrom = nullptr;
    // The end of the path; empty: the path stands still.
    engine::NodeLink targetTransform;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Prepare();
    void SetTargetTransform(const engine::Node* target);
    engine::Node* TargetTransform() const { return targetTransform.Get(); }
    const std::vector<glm::vec3>& ResultPath() const { return resultPath; }

private:
    void Recalculate(const engine::Node& target);
    void Draw();

    engine::NavPath path;
    // Where the ends stood when the corners were looked for.
    glm::vec3 pathFrom{0.0f};
    glm::vec3 pathTo{0.0f};
    float elapsed = 0.0f;
    std::vector<glm::vec3> resultPath;
    // The end changed since the last calculation: its first line is drawn where it is.
    bool newEnd = false;
    // The points sit on their corners until the next calculation.
    bool snapping = false;
};
