#pragma once

#include "core/ResourceType.h"

// What the player must hold before a tutorial step can be done: at least NeedCount of one resource.
class NeedResource {
public:
    ::ResourceType ResourceType = ::ResourceType::Coin;
    int NeedCount = 0;

    void Set(::ResourceType type, int count) {
        ResourceType = type;
        NeedCount = count;
    }
};
