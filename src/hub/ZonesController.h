#pragma once

#include <vector>

#include "core/ZoneType.h"
#include "engine/events/Hook.h"
#include "engine/scene/Component.h"
#include "hub/ZoneSet.h"

class DependencyContainer;

// Holds the hub's two chains of purchasable zones. A purchase raises PurchaseZoneAction, which makes
// every zone reload.
class ZonesController : public engine::Component {
public:
    using ZoneType = ::ZoneType;

    DependencyContainer* dependencyContainerSO = nullptr;
    std::vector<ZoneSet> zones;

    static inline engine::Hook<> PurchaseZoneAction;

    void Awake() override;

    // The first set of that type, or null.
    ZoneSet* GetZoneSet(ZoneType type);
};
