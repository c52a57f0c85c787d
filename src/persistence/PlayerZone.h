#pragma once

#include "core/ZoneType.h"

// The saved state of one purchasable hub zone, identified by (ZoneID, ZoneType).
class PlayerZone {
public:
    int ZoneID = 0;
    ::ZoneType ZoneType = ::ZoneType::Cage;
    bool Purchased = false;
    int Collected = 0;  // coins already paid towards the price

    void Config(int collected, bool purchased) {
        Collected = collected;
        Purchased = purchased;
    }
};
