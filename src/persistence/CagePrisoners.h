#pragma once

#include <algorithm>

#include "core/ResourceType.h"

// How many witches of one kind sit in a cage now.
class CagePrisoners {
public:
    ::ResourceType ResourceType = ::ResourceType::Coin;
    int Count = 0;

    void AddPrison() { ++Count; }
    void RemovePrison() { Count = std::max(Count - 1, 0); }
};
