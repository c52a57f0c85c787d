#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Node;
}
class BarEventZone;
class DependencyContainer;
class Level;
class PlayerStorage;

// The travel point in the hub: standing still on its floor zone carries the hero to the spawn point
// of the saved world's level, behind the location-change screen.
class CatchWitchersPoint : public engine::Component {
public:
    static constexpr float kTravelSeconds = 0.1f;

    DependencyContainer* dependencyContainerSO = nullptr;
    PlayerStorage* playerStorageSO = nullptr;
    BarEventZone* eventZone = nullptr;
    engine::Node* bodyContainer = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    // The floor zone fired: travel to the hunting location.
    void EnterTrigger();

    // The level travelled to last.
    Level* LastLevel() const { return level; }

private:
    Level* level = nullptr;
};
