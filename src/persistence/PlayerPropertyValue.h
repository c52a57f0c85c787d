#pragma once

#include "core/PlayerPropertyType.h"

// The level of one upgradeable hero property.
class PlayerPropertyValue {
public:
    ::PlayerPropertyType PlayerPropertyType = ::PlayerPropertyType::RopeDistance;
    int Level = 1;
};
