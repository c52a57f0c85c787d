#pragma once

#include <vector>

#include "engine/scene/Component.h"

class DependencyContainer;
class HorizontalGrid;
class Visitor;

// The crowd of one pillar: called when a witch is tied to it, dismissed when she is gone.
class VisitorsController : public engine::Component {
public:
    DependencyContainer* dependencyContainerSO = nullptr;
    HorizontalGrid* horizontalGrid = nullptr;

    void Awake() override;

    // Calls `count` visitors (at most one per spot); the list is emptied first.
    void BringVisitors(int count);
    // Dismisses every visitor of the list; the list stays until the next crowd.
    void LeaveVisitors();
    // A random visitor of the list whose object is active; null when none.
    Visitor* GetRandomVisitor() const;

    const std::vector<Visitor*>& Visitors() const { return visitors; }

private:
    std::vector<Visitor*> visitors;
};
