#pragma once

#include <cstdint>
#include <string>

// The exact saved document of a new player before any play: the save format spelled out byte by
// byte, with the two values that depend on the run.
inline std::string NewPlayerDocument(int remainingWitches, std::int64_t createdAtFileTime) {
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
           R"(},"playerCages":[],"playerZones":[],)"
           R"("playerFires":[{"<ID>k__BackingField":0,"<Level>k__BackingField":1,"<TotalPlaced>k__BackingField":0,)"
           R"("<IsPlaced>k__BackingField":false,"<WitchType>k__BackingField":0}]},)"
           R"("isMusicOn":true,"isSoundOn":true,"isVibrationOn":true,"isRateUs":false,)"
           R"("dateLastRateTry":{"value":)" +
           std::to_string(createdAtFileTime) +
           R"(},"rateTries":0,"canTryRAteUs":true,)"
           R"("<IsGDPRUsed>k__BackingField":false,"timeLastSession":{"value":0}})";
}
