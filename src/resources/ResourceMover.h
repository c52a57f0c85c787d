#pragma once

#include "core/ResourceType.h"
#include "resources/PickUpMover.h"

// A pooled flying copy of one resource type.
class ResourceMover : public PickUpMover {
public:
    ::ResourceType ResourceType = ::ResourceType::Coin;
};
