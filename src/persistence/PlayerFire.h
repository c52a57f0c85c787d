#pragma once

#include "core/ResourceType.h"

// The saved state of one burning pillar. Its level is 1 plus the burnings completed on it.
class PlayerFire {
public:
    int ID = 0;
    int Level = 1;
    int TotalPlaced = 0;
    bool IsPlaced = false;  // a witch is on the pillar now
    ResourceType WitchType = ResourceType::Coin;

    void Config(bool isPlaced, ResourceType witchType) {
        IsPlaced = isPlaced;
        WitchType = witchType;
    }
    void AddLevel() {
        ++Level;
        ++TotalPlaced;
    }
};
