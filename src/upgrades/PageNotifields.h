#pragma once

#include "core/PlayerPropertyType.h"
#include "engine/scene/Component.h"

class GameStorage;
class PlayerStorage;

// Whether a property on a shop page can be bought now, for the page buttons' notice markers.
class PageNotifields : public engine::Component {
public:
    PlayerStorage* playerStorageSO = nullptr;
    GameStorage* gameStorageSO = nullptr;

    // The next level's price as the purchase charges it; 0 when the property cannot be read.
    int PropertyPrice(PlayerPropertyType property) const;
    // The same rule as the buy button: below the top level and the price resource covers the price.
    bool CanPay(PlayerPropertyType property) const;
};
