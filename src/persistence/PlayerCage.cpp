/*
 * Counts prisoners per kind beside a running total. A lookup creates a missing entry with count 0,
 * so even a removal can lengthen the list.
 */
#include "persistence/PlayerCage.h"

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
    // Sums the present counts; TotalLoaded differs because removals never lower it.
    int count = 0;
    for (const ::CagePrisoners& prisoners : CagePrisoners)
        count += prisoners.Count;
    return count;
}
