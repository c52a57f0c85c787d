#pragma once

#include "engine/scene/Component.h"

class DependencyContainer;
class Indicator;

// Marks its object for the off-screen markers: a box while it is on screen, an edge arrow while it
// is off screen, each with the distance from the hero.
class Target : public engine::Component {
public:
    DependencyContainer* dependencyContainerSO = nullptr;
    bool needBoxIndicator = true;
    bool needArrowIndicator = true;
    bool needDistanceText = true;
    // The widget assigned now; null when none.
    Indicator* indicator = nullptr;

    // Joins the registry's marker list (once).
    void AddTarget();
    // Gives its widget back and leaves the list.
    void RemoveTarget();

    void OnDestroy() override;
};
