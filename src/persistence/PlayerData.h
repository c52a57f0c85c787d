#pragma once

#include "persistence/JsonDateTime.h"
#include "persistence/PlayerInventory.h"
#include "persistence/PlayerPropertiesValues.h"
#include "persistence/PlayerWorld.h"

// The whole progress of the player; the saved document's root. Members are in document order.
class PlayerData {
public:
    ::PlayerInventory PlayerInventory;
    ::PlayerPropertiesValues PlayerPropertiesValues;
    ::PlayerWorld PlayerWorld;
    bool IsMusicOn = true;
    bool IsSoundOn = true;
    bool IsVibrationOn = true;
    bool IsRateUs = false;         // the player gave the top rating
    JsonDateTime DateLastRateTry;  // set to the creation time by whoever creates the record
    int RateTries = 0;
    bool CanTryRAteUs = true;
    bool IsGDPRUsed = false;       // kept for the publisher's consent screen
    JsonDateTime TimeLastSession;  // kept for the publisher's services
};
