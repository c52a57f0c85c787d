/*
 * Answers price and affordability questions by computing a fresh offer from the balance and the
 * player record on each call. Nothing is cached, so an answer given after a purchase already
 * reflects the new level and resources.
 */
#include "upgrades/PageNotifields.h"

#include <optional>

#include "core/GameStorage.h"
#include "engine/log/Log.h"
#include "persistence/PlayerStorage.h"
#include "upgrades/UpgradeOffer.h"

namespace {

// An empty result means the property could not be read, which is logged here; it differs from an
// offer that exists but cannot be bought.
std::optional<UpgradeOffer> Offer(const GameStorage* game, const PlayerStorage* players,
                                  PlayerPropertyType property) {
    if (game == nullptr || players == nullptr || !players->ConcretePlayerData) {
        engine::Log::Error("Shop notices have no balance or player record; nothing counts as affordable");
        return std::nullopt;
    }
    const PlayerPropertySet* set = game->GameParameters().Balance.GetPropertySet(property);
    if (set == nullptr) {
        engine::Log::Error("Shop notices: no property set for " + std::to_string(static_cast<int>(property)));
        return std::nullopt;
    }
    return UpgradeOffer::Of(*set, *players->ConcretePlayerData);
}

}  // namespace

int PageNotifields::PropertyPrice(PlayerPropertyType property) const {
    const std::optional<UpgradeOffer> offer = Offer(gameStorageSO, playerStorageSO, property);
    return offer ? offer->Price : 0;
}

bool PageNotifields::CanPay(PlayerPropertyType property) const {
    const std::optional<UpgradeOffer> offer = Offer(gameStorageSO, playerStorageSO, property);
    // The presence test must come first, since an empty optional has no offer to read.
    return offer && offer->CanBuy;
}
