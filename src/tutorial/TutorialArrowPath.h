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
// updateDelay seconds; the drawn points glide towards them, and snap when their number changes.
class TutorialArrowPath : public engine::Component {
public:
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
    float elapsed = 0.0f;
    std::vector<glm::vec3> resultPath;
    bool isNewCount = false;
};
