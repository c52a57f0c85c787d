#pragma once

#include <span>
#include <vector>

#include "core/ResourceType.h"
#include "persistence/InventoryItem.h"

// The player's resources: one item per resource type, in the order each type was first gained.
// Items stay in the list when their count drops to 0; only Clear removes them.
class PlayerInventory {
public:
    // Adds to the item (or appends a new one) and asks for a short vibration.
    void AddResource(ResourceType resourceType, int count);
    // The same without the vibration: for what a save writes that the game has not credited yet.
    void AddResourceSilently(ResourceType resourceType, int count);
    // False when the type was never gained; otherwise lowers the count, clamped at 0.
    bool DropResource(ResourceType resourceType, int dropCount);
    int GetResourceCount(ResourceType resourceType) const;
    // Sum over the items whose type is in the list; each item counts once.
    int GetResourceCountByTypes(std::span<const ResourceType> resourceTypes) const;
    // First type of the list that is held now; Coin when none is.
    ResourceType GetDropResourceType(std::span<const ResourceType> resourceTypes) const;
    bool WasResourceInInventory(ResourceType resourceType) const;
    void Clear();

    const std::vector<InventoryItem>& InventoryItems() const { return inventoryItems; }

    static constexpr int kAddVibrationMs = 15;

private:
    friend class PlayerDataDocument;

    InventoryItem* Find(ResourceType resourceType);
    const InventoryItem* Find(ResourceType resourceType) const;

    std::vector<InventoryItem> inventoryItems;
};
