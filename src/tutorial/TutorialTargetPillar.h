#pragma once

#include "tutorial/TutorialTarget.h"

class BurningPillar;

// The step of burning a witch on a pillar: done when a burning starts there, or when the saved
// pillar has ever had a witch placed on it. It cannot be done while no witch stands on the pillar.
class TutorialTargetPillar : public TutorialTarget {
public:
    BurningPillar* parentPillar = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void InventoryUpdated() override;

private:
    void BurnedWitch();
    void LoadedData();
    void PlayerStartedMiniGame();
};
