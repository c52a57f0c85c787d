#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "hub/BurningPillar.h"
#include "hub/Cage.h"
#include "hub/GuardMinion.h"
#include "hub/HubWitchersController.h"
#include "hub/Zone.h"
#include "hub/ZonesController.h"
#include "journeys/HuntJourney.h"
#include "persistence/SaveInvariants.h"

// A game that starts in the hub: a player back from a hunt with witches on the back.
struct HubJourney : HuntJourney {
    // Saves a player who has cleared the tutorial and carries `kinds` and `coins`, and opens the
    // game again, which starts in the hub.
    void StartInTheHubWith(std::initializer_list<ResourceType> kinds, int coins = 0) {
        ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
        PlayerLevel& level = Level();
        level.WorldType = WorldType::Level_01;
        level.WorldLevel = 2;
        for (ResourceType kind : kinds)
            Record().PlayerInventory.AddResource(kind, 1);
        if (coins > 0) Record().PlayerInventory.AddResource(ResourceType::Coin, coins);
        Open();
        ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
        ASSERT_EQ(Hero().CurrencyWorld(), WorldType::Hub);
    }

    const LocationController& Locations() { return *Registry().LocationController; }
    Cage& FirstCage() { return *Locations().LocationCages().front(); }
    BurningPillar& FirstPillar() { return *Locations().LocationPillars().front(); }
    Zone& ZoneOf(ZoneType type, int id) {
        for (Zone* zone : Registry().ZonesController->GetZoneSet(type)->Zones) {
            if (zone->ID == id) return *zone;
        }
        throw std::logic_error("no such zone");
    }
    int Coins() { return Record().PlayerInventory.GetResourceCount(ResourceType::Coin); }

    // The document a pause writes now.
    std::string SavedNow() {
        session->Pause(true);
        session->Pause(false);
        return Assets().Prefs().Get(Assets().playerStorage.saveKeyString);
    }
    void ExpectSound(const std::string& document) {
        for (const std::string& broken : SaveInvariants::CheckDocument(document))
            ADD_FAILURE() << broken;
    }
};
