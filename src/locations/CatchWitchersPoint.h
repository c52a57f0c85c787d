#pragma once

#include "core/WorldType.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
}
class BarEventZone;
class DependencyContainer;
class Level;
class PlayerStorage;
class TutorialTarget;

// The travel point in the hub: standing still on its floor zone carries the hero to the spawn point
// of the saved world's level, behind the location-change screen. Its tutorial step counts as done
// once the gate has been used, and while there are caught witches to take care of; the gate shows
// while it is the step, or after the tutorial.
class CatchWitchersPoint : public engine::Component {
public:
    static constexpr float kTravelSeconds = 0.1f;

    DependencyContainer* dependencyContainerSO = nullptr;
    PlayerStorage* playerStorageSO = nullptr;
    BarEventZone* eventZone = nullptr;
    ::TutorialTarget* tutorialTarget = nullptr;
    engine::Node* bodyContainer = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    // The floor zone fired: travel to the hunting location.
    void EnterTrigger();
    void PlayerLoaded();
    // The step is done once the gate has been used, and while the hub or the backpack holds a
    // caught witch.
    void WitchMovement();
    void TutorialTargetCompleted();
    void PlayerChangedWorld(WorldType world);

    // The level travelled to last.
    Level* LastLevel() const { return level; }

private:
    void SetTargetCompleted(bool completed);

    Level* level = nullptr;
};
