/*
 * Keeps a cage's prisoner counts per kind: adding and removing both look the kind up front to back
 * and create a missing entry at 0, so even a removal can append one.
 */
#include "persistence/PlayerCage.h"

#include <algorithm>
#include <cstdint>
#include <limits>

void PlayerCage::AddPrisoner(ResourceType resourceType) {
    GetCagePrisoners(resourceType).AddPrison();
    ++TotalLoaded;
}

void PlayerCage::RemovePrisoner(ResourceType resourceType) {
    GetCagePrisoners(resourceType).RemovePrison();
}

::CagePrisoners& PlayerCage::GetCagePrisoners(ResourceType resourceType) {
    for (::CagePrisoners& prisoners : CagePrisoners) {
        if (prisoners.ResourceType == resourceType) return prisoners;
    }
    return CagePrisoners.emplace_back(::CagePrisoners{resourceType, 0});
}

int PlayerCage::CurrencyLoadedCount() const {
    // Summed wide and saturated, as the inventory's sums are.
    std::int64_t count = 0;
    for (const ::CagePrisoners& prisoners : CagePrisoners)
        count += prisoners.Count;
    // Two entries of 1,500,000,000 sum to 3,000,000,000 and are answered as 2,147,483,647.
    return static_cast<int>(std::min<std::int64_t>(count, std::numeric_limits<int>::max()));
}
