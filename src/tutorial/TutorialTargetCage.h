#pragma once

#include "tutorial/TutorialTarget.h"

class Cage;
class PlayerCage;
namespace engine {
class Node;
}

// The step of putting a witch in a cage: done when one lands in it, or when the saved cage has
// ever held one. The cage's floor zone shows from the moment this is the step on.
class TutorialTargetCage : public TutorialTarget {
public:
    Cage* parentCage = nullptr;
    engine::Node* triggerZone = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadedWitcher(ResourceType kind);
    void LoadedCage(PlayerCage& saved);
    void TutorialTargetCompleted();
};
