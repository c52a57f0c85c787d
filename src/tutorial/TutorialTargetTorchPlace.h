#pragma once

#include "tutorial/TutorialTarget.h"

class TorchPlace;

// The step of taking torches: done when the torch place hands some out, or when the player has
// ever owned a torch. The torch place's model shows from the moment this is the step on.
class TutorialTargetTorchPlace : public TutorialTarget {
public:
    TorchPlace* parentTorchPlace = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void TakeTorch();
    void PlayerLoaded();
    void TutorialTargetCompleted();
};
