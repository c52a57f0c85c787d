#pragma once

#include <vector>

#include "core/ResourceType.h"
#include "engine/scene/Scene.h"

// The templates witches are made from: one per kind for the hunting locations (the node gets a
// Witch) and one per kind as they walk in the hub.
class WitchesStorage {
public:
    struct WitchTemplate {
        ::ResourceType ResourceType = ::ResourceType::Witch_Deer;
        engine::Template build;
    };

    std::vector<WitchTemplate> witches;
    std::vector<WitchTemplate> witchsInHub;

    // The first template of that kind; null when none is authored.
    const WitchTemplate* GetWitchByType(ResourceType type) const;
    const WitchTemplate* GetHubWitchByType(ResourceType type) const;
};
