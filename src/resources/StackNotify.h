#pragma once

#include "core/ResourceType.h"

// An amount of one resource type gathered on the hero's stack and not yet credited.
class StackNotify {
public:
    ::ResourceType ResourceType = ::ResourceType::Coin;
    int Count = 0;
    // Game time of the latest addition.
    double FirstTime = 0.0;
};
