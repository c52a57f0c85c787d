#pragma once

#include <vector>

#include "core/ZoneType.h"

class Zone;

// One chain of purchasable zones, authored in chain order.
class ZoneSet {
public:
    ::ZoneType ZoneType = ::ZoneType::Cage;
    std::vector<Zone*> Zones;

    // The first zone whose ID is id + 1 (id - 1), or null.
    Zone* GetNextZone(int id) const;
    Zone* GetPrevZone(int id) const;
};
