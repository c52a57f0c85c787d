#pragma once

#include <deque>

#include "core/ZoneType.h"
#include "persistence/PlayerCage.h"
#include "persistence/PlayerFire.h"
#include "persistence/PlayerLevel.h"
#include "persistence/PlayerZone.h"

// World progress: the current location and one record per hub cage, zone and pillar. Hub objects
// find their record by id (find or create) and keep it, so the lists are deques: a record handed
// out stays valid when later ones are appended.
class PlayerWorld {
public:
    bool IsUsedTeleportToWitches = false;
    ::PlayerLevel PlayerLevel;

    PlayerCage& GetCageData(int id);
    PlayerZone& GetZoneData(int id, ZoneType zoneType);
    PlayerFire& GetFireData(int id);
    void SetCompletedTeleportToWitches() { IsUsedTeleportToWitches = true; }

    const std::deque<PlayerCage>& PlayerCages() const { return playerCages; }
    const std::deque<PlayerZone>& PlayerZones() const { return playerZones; }
    const std::deque<PlayerFire>& PlayerFires() const { return playerFires; }

private:
    friend class PlayerDataDocument;

    std::deque<PlayerCage> playerCages;
    std::deque<PlayerZone> playerZones;
    std::deque<PlayerFire> playerFires;
};
