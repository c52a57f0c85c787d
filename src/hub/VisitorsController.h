#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {
class Node;
}  // namespace engine
class DependencyContainer;
class HorizontalGrid;
class Visitor;

// The crowd of one pillar: called when a witch is tied to it, dismissed when she is gone.
class VisitorsController : public engine::Component {
public:
    DependencyContainer* dependencyContainerSO = nullptr;
    HorizontalGrid* horizontalGrid = nullptr;
    // What the crowd gathers round and faces; without it every visitor takes the default yaw.
    engine::Node* watched = nullptr;

    void Awake() override;

    // Calls `count` visitors (at most one per spot); the list is emptied first.
    void BringVisitors(int count);
    // Dismisses every visitor of the list; the list stays until the next crowd.
    void LeaveVisitors();
    // A random visitor of the list whose object is active; null when none.
    Visitor* GetRandomVisitor() const;

    const std::vector<Visitor*>& Visitors() const { return visitors; }

private:
    // The yaw that turns a visitor standing at `spot` towards what the crowd watches.
    float WatchingYaw(const glm::vec3& spot) const;

    std::vector<Visitor*> visitors;
};
