/*
 * Turns a running game into a list of windows. Sample counts frames as its clock, notes cleared
 * locations, the tutorial's end and idle minutes, and calls CloseWindow on a window's last frame.
 * Coins, shots and upgrades are read as running totals, so a window's figures are differences from
 * a baseline, which moves on once the difference is taken. An unfinished window stays in current
 * and is not in the list.
 */
#include "PacingRecorder.h"

#include <algorithm>

#include "app/GameSession.h"
#include "content/GameAssets.h"
#include "core/DependencyContainer.h"
#include "core/GameStorage.h"
#include "engine/time/Clock.h"
#include "hub/Zone.h"
#include "hub/ZoneSet.h"
#include "hub/ZonesController.h"
#include "persistence/PlayerStorage.h"
#include "persistence/PlayerZone.h"
#include "tutorial/TutorialController.h"
#include "upgrades/UpgradeOffer.h"

namespace {

// CloseWindow fills propertyLevels and propertyAtMax by the index used here, so the order must
// match theirs.
constexpr std::array<PlayerPropertyType, 4> kProperties{PlayerPropertyType::RopeDistance,
                                                         PlayerPropertyType::AttackForce,
                                                         PlayerPropertyType::CapacityBag,
                                                         PlayerPropertyType::FirePerson};
// Window bounds count frames while times come from kFixedStep; the two agree at a step of 1/60 s
// (3600 / 60 = 60 s).
constexpr long long kFramesPerMinute = 3600;

}  // namespace

PacingRecorder::PacingRecorder(GameSession& session, double windowMinutes)
    : session(session), windowMinutes(windowMinutes) {}

// Reads the coin entry's Total, not the amount held, since CloseWindow takes the difference of two
// readings as earnings.
int PacingRecorder::CoinsTotal() const {
    const auto& record = session.Assets().playerStorage.ConcretePlayerData;
    if (!record) return 0;
    for (const InventoryItem& item : record->PlayerInventory.InventoryItems()) {
        if (item.ResourceType == ResourceType::Coin) return item.Total;
    }
    return 0;
}

int PacingRecorder::ZonesOwned(int type) const {
    const auto& record = session.Assets().playerStorage.ConcretePlayerData;
    if (!record) return 0;
    int owned = 0;
    for (const PlayerZone& zone : record->PlayerWorld.PlayerZones()) {
        if (static_cast<int>(zone.ZoneType) == type && zone.Purchased) ++owned;
    }
    return owned;
}

int PacingRecorder::UpgradesBoughtSoFar() const {
    int bought = 0;
    for (PlayerPropertyType type : kProperties)
        bought += session.Counters().UpgradesBought(type);
    return bought;
}

// Finds the lowest price among upgrades below their top level and the next unbought zones, whether
// or not the player can pay it.
PacingRecorder::Offers PacingRecorder::ReadOffers() const {
    Offers offers;
    const auto& record = session.Assets().playerStorage.ConcretePlayerData;
    if (!record) return offers;
    const Balance& balance = session.Assets().gameStorage.gameParameters.Balance;
    auto consider = [&offers](int price) {
        // 0 stands for nothing found yet, so the calls below raise prices to at least 1: a free
        // offer must not read as no offer.
        if (price > 0 && (offers.cheapest == 0 || price < offers.cheapest)) offers.cheapest = price;
    };
    for (PlayerPropertyType type : kProperties) {
        const PlayerPropertySet* set = balance.GetPropertySet(type);
        if (set == nullptr) continue;
        const UpgradeOffer offer = UpgradeOffer::Of(*set, *record);
        if (!offer.IsMaxLevel) consider(std::max(offer.Price, 1));
    }
    // The next zone of each chain, once the zone before it is owned.
    const ZonesController* zones = session.Assets().dependencyContainer.ZonesController;
    if (zones == nullptr) return offers;
    for (const ZoneSet& chain : zones->zones) {
        for (const Zone* zone : chain.Zones) {
            const PlayerZone* own = zone->PlayerZoneData();
            const Zone* next = zone->NextZone();
            const PlayerZone* nextRecord = next != nullptr ? next->PlayerZoneData() : nullptr;
            if (own == nullptr || nextRecord == nullptr || !own->Purchased || nextRecord->Purchased) continue;
            // Coins already paid in count: a price of 500 with 120 collected is an offer of 380.
            consider(std::max(next->Price - nextRecord->Collected, 1));
        }
    }
    return offers;
}

void PacingRecorder::Sample() {
    // Counted before the record check, so play time runs on while there is no record.
    ++frames;
    const auto& record = session.Assets().playerStorage.ConcretePlayerData;
    if (!record) return;
    const double seconds = static_cast<double>(frames) * engine::Clock::kFixedStep;
    const int worldLevel = record->PlayerWorld.PlayerLevel.WorldLevel;
    // 0 means no level was seen yet. The first reading sets the baselines, so coins present at the
    // start do not count as earned.
    if (lastWorldLevel == 0) {
        lastWorldLevel = worldLevel;
        coinsTotalAtWindowStart = CoinsTotal();
    }
    if (worldLevel != lastWorldLevel) {
        const int shots = session.Counters().Shots();
        // Credits the level just left. With the last clear at 40 shots and 100 s, a change from 3
        // to 4 at 65 shots and 160 s gives level 3, 25 shots, 60 s.
        current.locations.push_back({lastWorldLevel, shots - shotsAtLastClear, seconds - lastClearSeconds});
        shotsAtLastClear = shots;
        lastClearSeconds = seconds;
        lastWorldLevel = worldLevel;
    }
    const TutorialController* tutorial = session.Assets().dependencyContainer.TutorialController;
    // Before the record's targets are read the tutorial counts as done; it ends when it is seen
    // going from open to done.
    if (tutorial != nullptr && tutorialEndMinutes < 0.0) {
        const bool completed = tutorial->IsTutorialCompleted();
        if (!completed) tutorialSeenOpen = true;
        if (completed && tutorialSeenOpen) tutorialEndMinutes = seconds / 60.0;
    }
    // Runs before the window closes, so a window's last minute still counts in it.
    if (frames % kFramesPerMinute == 0) {
        if (ReadOffers().cheapest == 0) ++current.idleMinutes;
    }
    // Half a minute gives 1800 frames. The result is a divisor, so windowMinutes must come to at
    // least one frame.
    const auto windowFrames = static_cast<long long>(windowMinutes * static_cast<double>(kFramesPerMinute));
    if (frames % windowFrames == 0) CloseWindow(seconds / 60.0);
}

// Needs a player record; Sample returns early without one.
void PacingRecorder::CloseWindow(double minutes) {
    const auto& record = session.Assets().playerStorage.ConcretePlayerData;
    current.endMinutes = minutes;
    current.worldLevel = record->PlayerWorld.PlayerLevel.WorldLevel;
    const int coinsTotal = CoinsTotal();
    current.coinsEarned = coinsTotal - coinsTotalAtWindowStart;
    coinsTotalAtWindowStart = coinsTotal;
    current.coinsHeld = record->PlayerInventory.GetResourceCount(ResourceType::Coin);
    const int upgrades = UpgradesBoughtSoFar();
    current.upgradesBought = upgrades - upgradesAtWindowStart;
    upgradesAtWindowStart = upgrades;
    current.cageZones = ZonesOwned(static_cast<int>(ZoneType::Cage));
    current.fireZones = ZonesOwned(static_cast<int>(ZoneType::Fire));
    const int zonesOwned = current.cageZones + current.fireZones;
    // The first zone of each chain is owned from the start and was never bought.
    if (windows.empty()) zonesAtWindowStart = std::min(zonesOwned, 2);
    // With 3 zones owned at the first close the baseline is 2, so 1 was bought; 5 at the next
    // close gives 2.
    current.zonesBought = zonesOwned - zonesAtWindowStart;
    zonesAtWindowStart = zonesOwned;
    const Balance& balance = session.Assets().gameStorage.gameParameters.Balance;
    for (std::size_t i = 0; i < kProperties.size(); ++i) {
        const int level = record->PlayerPropertiesValues.GetPropertyLevel(kProperties[i]);
        current.propertyLevels[i] = level;
        const PlayerPropertySet* set = balance.GetPropertySet(kProperties[i]);
        current.propertyAtMax[i] = set != nullptr && set->IsMaxLevel(level);
    }
    current.cheapestOffer = ReadOffers().cheapest;
    current.tutorialCompleted = tutorialEndMinutes >= 0.0;
    windows.push_back(std::move(current));
    current = Window{};
}
