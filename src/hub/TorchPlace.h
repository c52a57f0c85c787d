#pragma once

#include <glm/vec3.hpp>

#include "engine/events/Hook.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class BarEventZone;
class DependencyContainer;
class GameStorage;
class PlayerStorage;
class ResourcesStorage;

// The rack of torches in the yard: standing on its floor zone tops the hero's torches up to the
// balance's maximum. Fire staff fetch their torches at the same spot.
class TorchPlace : public engine::Component {
public:
    static constexpr float kGainHeight = 2.5f;  // above the hero
    static constexpr float kFullHeight = 2.0f;  // above the torch place

    PlayerStorage* playerStorageSO = nullptr;
    ResourcesStorage* resourcesStorageSO = nullptr;
    DependencyContainer* dependencyContainerSO = nullptr;
    GameStorage* gameStorageSO = nullptr;
    BarEventZone* eventZone = nullptr;
    // The model, which the tutorial shows and hides.
    engine::Node* BuildBody = nullptr;

    // Torches were taken.
    engine::Hook<> TakeTorchAction;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Where fire staff stand to take a torch: the centre of the floor zone.
    glm::vec3 TorchPlaceForMinions() const;
    void PickUpTorch();

private:
    const engine::Sprite* TorchIcon() const;
};
