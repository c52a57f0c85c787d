/*
 * Finds a zone's neighbours by ID and not by position in the list, so a gap in the IDs ends the
 * chain there.
 */
#include "hub/ZoneSet.h"

#include "hub/Zone.h"

namespace {

Zone* FirstWithId(const std::vector<Zone*>& zones, int id) {
    for (Zone* zone : zones) {
        // Unset entries in the list are skipped.
        if (zone != nullptr && zone->ID == id) return zone;
    }
    return nullptr;
}

}  // namespace

Zone* ZoneSet::GetNextZone(int id) const {
    return FirstWithId(Zones, id + 1);
}

Zone* ZoneSet::GetPrevZone(int id) const {
    return FirstWithId(Zones, id - 1);
}
