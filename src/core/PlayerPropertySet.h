#pragma once

#include <string>

#include "core/PlayerPropertyType.h"
#include "core/ResourceType.h"
#include "engine/math/Curve.h"

namespace engine {
class Sprite;
}

// How one upgradeable hero property grows: its value and price by level, and its shop look.
class PlayerPropertySet {
public:
    ::PlayerPropertyType PlayerPropertyType = ::PlayerPropertyType::RopeDistance;
    const engine::Sprite* PropertyIcon = nullptr;
    std::string Title;
    std::string CaptionFormatString;
    // Value by level; the time of its last key is the highest level.
    engine::Curve BalanceCurve;
    ::ResourceType NeedResourceType = ::ResourceType::Coin;
    engine::Curve PriceCurve;

    int GetValueByLevel(int level) const;
    int GetPrice(int level) const;
    bool IsMaxLevel(int level) const;
};
