/*
 * Finds a witch template by kind with one linear search shared by both lists, where the first
 * match wins.
 */
#include "witches/WitchesStorage.h"

namespace {

const WitchesStorage::WitchTemplate* FirstOf(const std::vector<WitchesStorage::WitchTemplate>& list,
                                             ResourceType type) {
    for (const WitchesStorage::WitchTemplate& entry : list) {
        // Points into the vector itself, so the result is valid only until that list is changed.
        if (entry.ResourceType == type) return &entry;
    }
    return nullptr;
}

}  // namespace

const WitchesStorage::WitchTemplate* WitchesStorage::GetWitchByType(ResourceType type) const {
    return FirstOf(witches, type);
}

const WitchesStorage::WitchTemplate* WitchesStorage::GetHubWitchByType(ResourceType type) const {
    return FirstOf(witchsInHub, type);
}
