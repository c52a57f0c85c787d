#pragma once

#include <cstdint>
#include <string>

// The exact saved document of a new player before any play: the save format spelled out byte by
// byte, with the two values that depend on the run.
// The records a hub writes for a new player when it loads: the first cage's, and one per zone as the
// chains look them up (each owned zone asks for the next one's), in that order.
inline constexpr const char* kNewHubCages =
    R"([{"<CageID>k__BackingField":0,"<CagePrisoners>k__BackingField":[],"<TotalLoaded>k__BackingField":0}])";
inline std::string NewHubZones() {
    std::string zones = "[";
    const int order[][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}, {3, 0},
                             {3, 1}, {4, 0}, {4, 1}, {5, 0}, {5, 1}};
    for (const auto& [id, type] : order) {
        if (zones.size() > 1) zones += ",";
        zones += R"({"<ZoneID>k__BackingField":)" + std::to_string(id) + R"(,"<ZoneType>k__BackingField":)" +
                 std::to_string(type) + R"(,"<Purchased>k__BackingField":)" + (id == 0 ? "true" : "false") +
                 R"(,"<Collected>k__BackingField":0})";
    }
    return zones + "]";
}

inline std::string NewPlayerDocument(int remainingWitches, std::int64_t createdAtFileTime,
                                     const std::string& cages = "[]", const std::string& zones = "[]") {
    return R"({"playerInventory":{"inventoryItems":[]},)"
           R"("<PlayerPropertiesValues>k__BackingField":{"playerPropertyValues":[)"
           R"({"<PlayerPropertyType>k__BackingField":0,"<Level>k__BackingField":1},)"
           R"({"<PlayerPropertyType>k__BackingField":1,"<Level>k__BackingField":1},)"
           R"({"<PlayerPropertyType>k__BackingField":2,"<Level>k__BackingField":1},)"
           R"({"<PlayerPropertyType>k__BackingField":3,"<Level>k__BackingField":1}]},)"
           R"("<PlayerWorld>k__BackingField":{"<IsUsedTeleportToWitches>k__BackingField":false,)"
           R"("<PlayerLevel>k__BackingField":{"<WorldType>k__BackingField":5,"<WorldLevel>k__BackingField":1,)"
           R"("<RemainingWitches>k__BackingField":)" +
           std::to_string(remainingWitches) +
           R"(},"playerCages":)" + cages + R"(,"playerZones":)" + zones + R"(,)"
           R"("playerFires":[{"<ID>k__BackingField":0,"<Level>k__BackingField":1,"<TotalPlaced>k__BackingField":0,)"
           R"("<IsPlaced>k__BackingField":false,"<WitchType>k__BackingField":0}]},)"
           R"("isMusicOn":true,"isSoundOn":true,"isVibrationOn":true,"isRateUs":false,)"
           R"("dateLastRateTry":{"value":)" +
           std::to_string(createdAtFileTime) +
           R"(},"rateTries":0,"canTryRAteUs":true,)"
           R"("<IsGDPRUsed>k__BackingField":false,"timeLastSession":{"value":0}})";
}
