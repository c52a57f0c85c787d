#pragma once

class PlayerData;
class PlayerPropertySet;

// The next level of one property as the player can buy it now. The buy button, the page markers and
// the pay arrow all read this, so none of them promises a purchase another refuses.
class UpgradeOffer {
public:
    int Level = 1;  // the player's level now
    // The next level's price, five-rounded, as the purchase charges it.
    int Price = 0;
    bool IsMaxLevel = false;
    // Below the top level, and the set's price resource covers the price.
    bool CanBuy = false;

    static UpgradeOffer Of(const PlayerPropertySet& set, const PlayerData& record);
};
