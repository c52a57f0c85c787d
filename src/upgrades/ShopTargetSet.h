#pragma once

#include "core/PlayerPropertyType.h"

// One goal of the pay arrow: reached when the property's level is at least TargetLevel.
struct ShopTargetSet {
    ::PlayerPropertyType PlayerPropertyType = ::PlayerPropertyType::RopeDistance;
    int TargetLevel = 1;
};
