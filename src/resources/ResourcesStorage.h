#pragma once

#include "resources/PrestResources.h"

// The read-only resource catalogue asset.
class ResourcesStorage {
public:
    PrestResources Resources;
};
