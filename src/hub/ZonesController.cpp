/*
 * Registers itself in the dependency container on Awake, which is where zones look for it, and
 * finds a chain by its type.
 */
#include "hub/ZonesController.h"

#include "core/DependencyContainer.h"
#include "engine/log/Log.h"

void ZonesController::Awake() {
    if (dependencyContainerSO == nullptr) {
        engine::Log::Error("ZonesController has no registry: zones cannot find their chains");
        return;
    }
    dependencyContainerSO->ZonesController = this;
}

ZoneSet* ZonesController::GetZoneSet(ZoneType type) {
    for (ZoneSet& set : zones) {
        // The pointer leads into the vector, so adding or removing sets can invalidate it.
        if (set.ZoneType == type) return &set;
    }
    return nullptr;
}
