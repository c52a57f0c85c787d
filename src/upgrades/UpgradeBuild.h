#pragma once

#include "engine/scene/Component.h"

class BarEventZone;
class DependencyContainer;
namespace engine {
class Node;
}

// The upgrade station in the hub: standing still on its floor zone puts the hero on the stand point
// and opens the shop over the game panel.
class UpgradeBuild : public engine::Component {
public:
    static constexpr float kMoveSpeed = 0.3f;

    DependencyContainer* dependencyContainerSO = nullptr;
    BarEventZone* eventZone = nullptr;
    engine::Node* playerPoint = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void EnterZone();
};
