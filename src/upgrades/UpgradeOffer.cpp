/*
 * Works out level, price and affordability of one property from the player's record, without
 * changing that record.
 */
#include "upgrades/UpgradeOffer.h"

#include "core/DependencyContainer.h"
#include "core/PlayerPropertySet.h"
#include "persistence/PlayerData.h"

UpgradeOffer UpgradeOffer::Of(const PlayerPropertySet& set, const PlayerData& record) {
    UpgradeOffer offer;
    offer.Level = record.PlayerPropertiesValues.GetPropertyLevel(set.PlayerPropertyType);
    offer.Price = DependencyContainer::Round(static_cast<float>(set.GetPrice(offer.Level + 1)));
    offer.IsMaxLevel = set.IsMaxLevel(offer.Level);
    // The top level refuses first, whatever the price; otherwise holding exactly the price is
    // enough.
    offer.CanBuy =
        !offer.IsMaxLevel && record.PlayerInventory.GetResourceCount(set.NeedResourceType) >= offer.Price;
    return offer;
}
