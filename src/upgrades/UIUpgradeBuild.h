#pragma once

#include "core/PlayerPropertyType.h"
#include "engine/events/Hook.h"

// The upgrade shop's window. For now it holds the announcement the hub listens to; the shop's
// panel itself fills this class.
class UIUpgradeBuild {
public:
    // A property level was bought.
    static inline engine::Hook<PlayerPropertyType> OnUpgradePlayerPropertyAction;
};
