#pragma once

#include "core/ResourceType.h"

// How much of one resource the player holds now, and has ever gained.
class InventoryItem {
public:
    ::ResourceType ResourceType = ::ResourceType::Coin;
    int Count = 0;
    int Total = 0;  // only grows
};
