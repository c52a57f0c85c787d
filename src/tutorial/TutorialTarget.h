#pragma once

#include <glm/vec3.hpp>

#include "engine/events/Hook.h"
#include "engine/scene/Component.h"
#include "tutorial/NeedResource.h"

class DependencyContainer;
class PlayerStorage;
class TutorialController;

// One step of the tutorial, placed where the hero has to go. Its owner completes it; the step can be
// completed (and the arrow leads to it) while the player holds what NeedResources asks for.
class TutorialTarget : public engine::Component {
public:
    DependencyContainer* dependencyContainerSO = nullptr;
    PlayerStorage* playerStorageSO = nullptr;
    int Priority = 0;
    bool IsCompleted = false;
    bool CanCompleted = false;
    // A marker floats over the step while it is guided to.
    bool UseAdditionalArrow = false;
    // Counts for the end of the tutorial.
    bool Necessary = true;
    glm::vec3 AdditionalArrowOffset{0.0f};
    NeedResource NeedResources;

    // CanCompleted changed on an inventory refresh (the new value).
    engine::Hook<bool> ChangedCanCompletedAction;

    void OnEnable() override;
    void OnDisable() override;

    // Registers with the controller (at level start) and announces it.
    void Prepare();
    void SetCompleted(bool completed);
    void SetUseAdditionalArrow(bool use) { UseAdditionalArrow = use; }
    virtual void InventoryUpdated();

protected:
    TutorialController* Controller() const;
    // The player's count of the needed resource reaches the needed count.
    bool HoldsNeededResources() const;
    // Stores CanCompleted, announcing a change first.
    void SetCanCompleted(bool can);
};
