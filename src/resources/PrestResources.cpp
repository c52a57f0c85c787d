/*
 * Scans linearly and returns a pointer into `resources`, which reallocating that vector would
 * invalidate.
 */
#include "resources/PrestResources.h"

const Resource* PrestResources::GetResource(ResourceType type) const {
    for (const Resource& resource : resources) {
        if (resource.ResourceType == type) return &resource;
    }
    return nullptr;
}
