/*
 * Compares two running sums, witches and coins, with baselines remembered between calls, then
 * tests the current counts, pool sizes and positions for limits that need no history. Check drives
 * it all: two helpers add up what the player record and the live controllers hold, and each
 * mismatch becomes a line of text, so one call can report several broken rules. The first call
 * that finds a player record sets both baselines, so it has to come before burnings pay out coins.
 */
#include "SoakChecker.h"

#include <cmath>

#include <glm/common.hpp>

#include "app/GameSession.h"
#include "content/GameAssets.h"
#include "core/DependencyContainer.h"
#include "hero/HeroBackpack.h"
#include "hero/PlayerController.h"
#include "persistence/SaveInvariants.h"
#include "resources/PickUpsPoolController.h"
#include "resources/ResourcesStack.h"
#include "witches/Witch.h"
#include "witches/WitchesController.h"

namespace {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Reads Total rather than Count, so spending coins does not upset the sum. A record without a coin
// entry counts as 0.
int CoinTotal(const PlayerData& record) {
    for (const InventoryItem& item : record.PlayerInventory.InventoryItems()) {
        if (item.ResourceType == ResourceType::Coin) return item.Total;
    }
    return 0;
}

}  // namespace

// Keeps a reference, so the session must outlive the checker.
SoakChecker::SoakChecker(GameSession& s) : session(s) {}

// Dereferences the player record without a test; Check returns early when there is none.
int SoakChecker::LiveWitches() const {
    const PlayerStorage& storage = session.Assets().playerStorage;
    return SaveInvariants::WitchesAccounted(*storage.ConcretePlayerData) + storage.WitchesFlyingHome();
}

// Coins ever credited in this run plus those still lying or flying, less those of the start.
int SoakChecker::CoinsAccounted() const {
    const DependencyContainer& registry = session.Assets().dependencyContainer;
    int coins = CoinTotal(*session.Assets().playerStorage.ConcretePlayerData);
    if (const PickUpsPoolController* pickUps = registry.PickUpsPoolController)
        coins += pickUps->CountUncollected(ResourceType::Coin);
    // A missing hero or stack adds nothing, just as a missing pickup controller does above.
    if (registry.PlayerController != nullptr && registry.PlayerController->ResourcesStack() != nullptr)
        coins += registry.PlayerController->ResourcesStack()->GatheringCount(ResourceType::Coin);
    return coins;
}

std::vector<std::string> SoakChecker::Check() {
    std::vector<std::string> broken;
    const PlayerStorage& storage = session.Assets().playerStorage;
    // Leaves started false, so the baselines wait for the first call that has a record.
    if (!storage.ConcretePlayerData) return broken;
    const PlayerData& record = *storage.ConcretePlayerData;
    const DependencyContainer& registry = session.Assets().dependencyContainer;

    for (std::string& line : SaveInvariants::Check(record))
        broken.push_back(std::move(line));

    // The witch sum, re-based when a cleared location changes the world level.
    const int live = LiveWitches();
    const int level = record.PlayerWorld.PlayerLevel.WorldLevel;
    if (!started || level != worldLevel) {
        witches = live;
        worldLevel = level;
    } else if (live != witches) {
        broken.push_back("witches accounted for changed from " + std::to_string(witches) + " to " +
                         std::to_string(live));
        // Takes the new sum as the baseline, so one jump is reported once and not again on each
        // later frame.
        witches = live;
    }

    // Coins: what burnings threw out (on the ground, flying) matches what was credited or still lies.
    const int coins = CoinsAccounted();
    if (!started) {
        coinsAtStart = coins;
        // Set only here, after the witch block has read it too; set any earlier, coinsAtStart
        // would stay 0.
        started = true;
    }
    const PickUpsPoolController* pickUps = registry.PickUpsPoolController;
    const int earned = session.Counters().CoinsPaidOut() +
                       (pickUps != nullptr ? pickUps->ResourcesInFlight(ResourceType::Coin) : 0);
    earnedBase = earned;
    // With 50 coins at the start, 67 now and 10 given at saves, 67 - 50 - 10 = 7 must equal
    // earned. Unlike the witch sum this one is not re-based, so a lasting difference is reported
    // on every call.
    if (coins - coinsAtStart - coinsGiven != earned) {
        broken.push_back("coins credited or uncollected in this run (" +
                         std::to_string(coins - coinsAtStart - coinsGiven) +
                         ") != coins thrown out by burnings (" + std::to_string(earned) + ")");
    }

    // Counts never negative.
    if (record.PlayerWorld.PlayerLevel.RemainingWitches < 0) broken.push_back("remaining witches below 0");
    for (const InventoryItem& item : record.PlayerInventory.InventoryItems()) {
        // Holding 5 of a total of 3 fails. Passing both tests also means Total is not negative.
        if (item.Count < 0 || item.Total < item.Count)
            broken.push_back("inventory item " + std::to_string(static_cast<int>(item.ResourceType)) +
                             " holds " + std::to_string(item.Count) + " of " + std::to_string(item.Total));
    }
    for (const PlayerCage& cage : record.PlayerWorld.PlayerCages()) {
        for (const CagePrisoners& kind : cage.CagePrisoners) {
            if (kind.Count < 0) broken.push_back("a cage holds a negative count");
        }
    }
    const PlayerController* hero = registry.PlayerController;
    if (hero != nullptr && hero->Backpack() != nullptr && hero->Backpack()->CountInProgress() < 0)
        broken.push_back("the backpack counts a negative number in flight");

    // Pools bounded, positions finite.
    if (registry.WitchesController != nullptr) {
        const auto& pool = registry.WitchesController->Witches();
        // A pool of exactly 256 still passes; 257 is reported.
        if (pool.size() > kMaxPooledWitches)
            broken.push_back("the witch pool grew to " + std::to_string(pool.size()));
        for (const Witch* witch : pool) {
            if (!Finite(witch->GetNode().Position()))
                broken.push_back("a witch stands at a non-finite position");
        }
    }
    if (pickUps != nullptr && pickUps->PickUpResourcesPool().size() > kMaxPooledPickUps)
        broken.push_back("the pickup pool grew to " + std::to_string(pickUps->PickUpResourcesPool().size()));
    if (hero != nullptr && !Finite(hero->GetNode().Position()))
        broken.push_back("the hero is at a non-finite position");
    return broken;
}
