/*
 * Looks records up by linear search and, on a miss, appends a default one carrying the key, so
 * even a read through these getters can grow the save.
 */
#include "persistence/PlayerWorld.h"

PlayerCage& PlayerWorld::GetCageData(int id) {
    for (PlayerCage& cage : playerCages) {
        if (cage.CageID == id) return cage;
    }
    PlayerCage& cage = playerCages.emplace_back();
    cage.CageID = id;
    return cage;
}

PlayerZone& PlayerWorld::GetZoneData(int id, ZoneType zoneType) {
    for (PlayerZone& zone : playerZones) {
        // Both parts must match: id 2 under two zone types gives two records.
        if (zone.ZoneID == id && zone.ZoneType == zoneType) return zone;
    }
    PlayerZone& zone = playerZones.emplace_back();
    zone.ZoneID = id;
    zone.ZoneType = zoneType;
    return zone;
}

PlayerFire& PlayerWorld::GetFireData(int id) {
    for (PlayerFire& fire : playerFires) {
        if (fire.ID == id) return fire;
    }
    PlayerFire& fire = playerFires.emplace_back();
    fire.ID = id;
    return fire;
}
