#pragma once

#include <vector>

#include "core/ResourceType.h"
#include "resources/Resource.h"

// The resource catalogue: one record per type, in authored order.
class PrestResources {
public:
    std::vector<Resource> resources;

    // The first record of the type; null when none matches.
    const Resource* GetResource(ResourceType type) const;
};
