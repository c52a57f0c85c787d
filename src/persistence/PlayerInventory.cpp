/*
 * Keeps the player's resources in a short list that Find searches from the front, answering null
 * for a type never gained. Adding raises both the count held and the running total, while dropping
 * lowers the count alone, so Total still tells how much was gained after everything is spent.
 */
#include "persistence/PlayerInventory.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "effects/VibrationController.h"

void PlayerInventory::AddResource(ResourceType resourceType, int count) {
    AddResourceSilently(resourceType, count);
    VibrationController::Vibrate(kAddVibrationMs);
}

void PlayerInventory::AddResourceSilently(ResourceType resourceType, int count) {
    if (InventoryItem* item = Find(resourceType)) {
        item->Count += count;
        item->Total += count;
    } else {
        // A count of 0 appends an item as well; PlayerStorage relies on this to make room for
        // every type before play.
        inventoryItems.push_back({resourceType, count, count});
    }
}

bool PlayerInventory::DropResource(ResourceType resourceType, int dropCount) {
    InventoryItem* item = Find(resourceType);
    if (item == nullptr) return false;
    // Dropping 5 from 3 leaves 0 and still answers true: the result says that the type is known,
    // not that there was enough.
    item->Count = std::max(item->Count - dropCount, 0);
    return true;
}

int PlayerInventory::GetResourceCount(ResourceType resourceType) const {
    const InventoryItem* item = Find(resourceType);
    return item == nullptr ? 0 : item->Count;
}

int PlayerInventory::GetResourceCountByTypes(std::span<const ResourceType> resourceTypes) const {
    // Each count the loader accepts fits an int, their sum need not: summed wide, answered saturated.
    std::int64_t resultCount = 0;
    for (const InventoryItem& item : inventoryItems) {
        if (std::find(resourceTypes.begin(), resourceTypes.end(), item.ResourceType) != resourceTypes.end()) {
            resultCount += item.Count;
        }
    }
    return static_cast<int>(std::min<std::int64_t>(resultCount, std::numeric_limits<int>::max()));
}

ResourceType PlayerInventory::GetDropResourceType(std::span<const ResourceType> resourceTypes) const {
    // The caller's order is the priority; a type whose count fell to 0 is passed over.
    for (ResourceType type : resourceTypes) {
        if (GetResourceCount(type) > 0) return type;
    }
    return ResourceType::Coin;
}

bool PlayerInventory::WasResourceInInventory(ResourceType resourceType) const {
    return Find(resourceType) != nullptr;
}

void PlayerInventory::Clear() {
    inventoryItems.clear();
}

InventoryItem* PlayerInventory::Find(ResourceType resourceType) {
    for (InventoryItem& item : inventoryItems) {
        if (item.ResourceType == resourceType) return &item;
    }
    return nullptr;
}

const InventoryItem* PlayerInventory::Find(ResourceType resourceType) const {
    // The cast is sound because the other overload changes nothing, and the result is const again.
    return const_cast<PlayerInventory*>(this)->Find(resourceType);
}
