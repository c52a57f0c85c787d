/*
 * Collects the state of a session into one JSON object and writes it to a file. Build asks the
 * frame figures, the player record, the counters and the live scene objects in turn, mostly
 * through one helper per section. A part that does not exist becomes null, 0 or an empty array, so
 * the top-level keys stay the same for each run. Quit empties the session's content and the panel
 * list, so a report built after it has no hero and no panels.
 */
#include "app/RunReport.h"

#include <cmath>
#include <fstream>

#include "app/FrameStats.h"
#include "app/GameSession.h"
#include "content/GameAssets.h"
#include "content/HubContent.h"
#include "core/ResourceType.h"
#include "core/WorldType.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "hero/PlayerController.h"
#include "hub/BurningPillar.h"
#include "hub/Cage.h"
#include "hub/FirePersonalController.h"
#include "hub/HorizontalGrid.h"
#include "hub/VisitorsPoolController.h"
#include "hub/Zone.h"
#include "hub/ZonesController.h"
#include "locations/LocationController.h"
#include "resources/ResourcesStack.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialTarget.h"
#include "ui/IInterfacePanel.h"
#include "ui/UIController.h"

namespace {

nlohmann::ordered_json Player(const PlayerStorage& storage) {
    // Returning nullptr gives a JSON null, which a reader can tell from a player with 0 coins.
    if (!storage.ConcretePlayerData) return nullptr;
    const PlayerData& data = *storage.ConcretePlayerData;
    const PlayerLevel& level = data.PlayerWorld.PlayerLevel;
    return {{"worldType", WorldTypeName(level.WorldType)},
            {"worldLevel", level.WorldLevel},
            {"remainingWitches", level.RemainingWitches},
            {"coins", data.PlayerInventory.GetResourceCount(ResourceType::Coin)}};
}

// Every witch ever caught, whatever happened to her since.
int WitchesCaught(const PlayerStorage& storage) {
    if (!storage.ConcretePlayerData) return 0;
    int caught = 0;
    for (const InventoryItem& item : storage.ConcretePlayerData->PlayerInventory.InventoryItems()) {
        // Whatever is neither a coin nor a torch counts as a witch, so a new resource of another
        // kind has to be excluded here. Total is summed instead of the present count, which would
        // miss witches who have left the inventory.
        if (item.ResourceType != ResourceType::Coin && item.ResourceType != ResourceType::Torch)
            caught += item.Total;
    }
    return caught;
}

// Levels bought in this game, by property.
nlohmann::ordered_json UpgradesBought(const PlayCounters& counters) {
    // The four keys are written even when nothing was bought, with 0 as the value. A new property
    // appears in the report only once it is added here.
    return {{"RopeDistance", counters.UpgradesBought(PlayerPropertyType::RopeDistance)},
            {"AttackForce", counters.UpgradesBought(PlayerPropertyType::AttackForce)},
            {"CapacityBag", counters.UpgradesBought(PlayerPropertyType::CapacityBag)},
            {"FirePerson", counters.UpgradesBought(PlayerPropertyType::FirePerson)}};
}

int LevelsCleared(const PlayerStorage& storage) {
    // WorldLevel is the level being played, counted from 1: at level 4 the result is 3, at level 1
    // it is 0.
    return storage.ConcretePlayerData ? storage.ConcretePlayerData->PlayerWorld.PlayerLevel.WorldLevel - 1
                                      : 0;
}

// The null return matters because the session's content has no hero after a quit. The position is
// a plain array in the order x, y, z, and the yaw is the y part of the node's Euler angles.
nlohmann::ordered_json Hero(const PlayerController* hero) {
    if (hero == nullptr) return nullptr;
    const glm::vec3 p = hero->GetNode().Position();
    return {{"world", WorldTypeName(hero->CurrencyWorld())},
            {"position", {p.x, p.y, p.z}},
            {"yaw", hero->GetNode().EulerAngles().y},
            {"dizzy", hero->IsDizzed()}};
}

const char* ZoneTypeName(ZoneType type) {
    // Everything except Cage reads as "Fire"; a third zone type would need its own case.
    return type == ZoneType::Cage ? "Cage" : "Fire";
}

nlohmann::ordered_json Cages(const LocationController& locations) {
    nlohmann::ordered_json cages = nlohmann::ordered_json::array();
    for (const Cage* cage : locations.LocationCages()) {
        // Starts as an object, not null, so a cage without a record or prisoners shows {}. The
        // counts are keyed by resource name, and if a type occurred twice the later count would
        // replace the earlier one.
        nlohmann::ordered_json prisoners = nlohmann::ordered_json::object();
        if (const PlayerCage* record = cage->PlayerCageData()) {
            for (const CagePrisoners& entry : record->CagePrisoners)
                prisoners[std::string(ResourceTypeName(entry.ResourceType))] = entry.Count;
        }
        cages.push_back({{"id", cage->CageID},
                         {"prisoners", prisoners},
                         {"spots", cage->horizontalGrid != nullptr ? cage->horizontalGrid->Size() : 0}});
    }
    return cages;
}

nlohmann::ordered_json Pillars(const LocationController& locations) {
    nlohmann::ordered_json pillars = nlohmann::ordered_json::array();
    for (const BurningPillar* pillar : locations.LocationPillars()) {
        const PlayerFire* record = pillar->PlayerFireData();
        // A pillar without a record is left out altogether, unlike cages and zones, which are
        // listed with empty values. The array can therefore be shorter than the list of pillars,
        // and readers should match entries by id, not by index.
        if (record == nullptr) continue;
        nlohmann::ordered_json kind = nullptr;
        // The witch type is reported only while a witch is placed; otherwise the key stays, with
        // null as its value.
        if (record->IsPlaced) kind = ResourceTypeName(record->WitchType);
        pillars.push_back({{"id", pillar->ID()},
                           {"level", record->Level},
                           {"burnings", record->TotalPlaced},
                           {"placed", record->IsPlaced},
                           {"witchType", kind}});
    }
    return pillars;
}

nlohmann::ordered_json Zones(const ZonesController& controller) {
    nlohmann::ordered_json zones = nlohmann::ordered_json::array();
    // The sets are flattened into one array, in set order and then zone order. A zone without a
    // record is listed as not purchased with 0 collected.
    for (const ZoneSet& set : controller.zones) {
        for (const Zone* zone : set.Zones) {
            const PlayerZone* record = zone->PlayerZoneData();
            zones.push_back({{"type", ZoneTypeName(zone->ZoneType)},
                             {"id", zone->ID},
                             {"purchased", record != nullptr && record->Purchased},
                             {"collected", record != nullptr ? record->Collected : 0}});
        }
    }
    return zones;
}

nlohmann::ordered_json Hub(const DependencyContainer& registry, const PlayCounters& counters,
                           const GameContent::Built& built) {
    const HubContent* content = built.hub;
    nlohmann::ordered_json hub;
    const LocationController* locations = registry.LocationController;
    // The empty arrays are spelled out because a default-made JSON value is null, and a reader
    // looping over the lists would then need a special case.
    hub["cages"] = locations != nullptr ? Cages(*locations) : nlohmann::ordered_json::array();
    hub["pillars"] = locations != nullptr ? Pillars(*locations) : nlohmann::ordered_json::array();
    hub["zones"] = registry.ZonesController != nullptr ? Zones(*registry.ZonesController)
                                                       : nlohmann::ordered_json::array();
    hub["burningsCompleted"] = counters.BurningsCompleted();
    hub["coinsPaidOut"] = counters.CoinsPaidOut();
    const ResourcesStack* stack = built.hero != nullptr ? built.hero->ResourcesStack() : nullptr;
    hub["coinsCollected"] = stack != nullptr ? stack->CoinsCollected() : 0;
    hub["torchesTaken"] = counters.TorchesTaken();
    hub["burningsLitByHero"] = counters.BurningsLitByHero();
    hub["burningsLitByStaff"] = counters.BurningsLitByStaff();
    // The fire staff are looked up below the hub's node, so without a hub the pointer is null and
    // staffHired is 0.
    const FirePersonalController* staff =
        content != nullptr ? content->GetNode().GetComponentInChildren<FirePersonalController>() : nullptr;
    hub["staffHired"] = staff != nullptr ? staff->Count() : 0;
    hub["visitorsActive"] =
        registry.VisitorsPoolController != nullptr ? registry.VisitorsPoolController->ActiveCount() : 0;
    return hub;
}

// Whether the tutorial is over, and where its current step is (null once it is over).
nlohmann::ordered_json Tutorial(const DependencyContainer& registry) {
    const TutorialController* tutorial = registry.TutorialController;
    if (tutorial == nullptr) return nullptr;
    const bool completed = tutorial->IsTutorialCompleted();
    const TutorialTarget* step = tutorial->GetTutorialTarget();
    nlohmann::ordered_json out;
    out["completed"] = completed;
    // Both branches are wrapped in the JSON type because a null pointer and a name have no common
    // type for the conditional. A finished tutorial gives null even if a target is still set.
    out["step"] = completed || step == nullptr ? nlohmann::ordered_json(nullptr)
                                               : nlohmann::ordered_json(step->GetNode().Name());
    return out;
}

}  // namespace

nlohmann::ordered_json RunReport::Build(GameSession& session, const FrameStats& stats,
                                        double simulatedSeconds) {
    nlohmann::ordered_json report;
    report["frames"] = stats.Frames();
    // Rounded to milliseconds, which hides the error that adding up steps of 1/60 s leaves:
    // 12.34567 becomes 12345.67, then 12346, then 12.346.
    report["simulatedSeconds"] = std::round(simulatedSeconds * 1000.0) / 1000.0;
    // These figures are not rounded. With no frames recorded the percentiles, the maximum and the
    // count are all 0.
    report["frameMs"] = {{"p50", stats.Percentile(50)},
                         {"p95", stats.Percentile(95)},
                         {"max", stats.Max()},
                         {"over1ms", stats.LongFrames()}};
    // Kept to one decimal: 59.96 becomes 599.6, then 600, then 60.0.
    report["fps"] = std::round(stats.Fps() * 10.0) / 10.0;
    nlohmann::ordered_json panels = nlohmann::ordered_json::array();
    for (const IInterfacePanel* panel : UIController::InterfacePanels) {
        // Only panels on show at this moment are named, in the order of the static list.
        if (panel->IsShown()) panels.push_back(UIPanelTypeName(panel->UIPanelType()));
    }
    report["panels"] = panels;
    report["player"] = Player(session.Assets().playerStorage);
    const GameContent::Built& content = session.Content();
    report["hero"] = Hero(content.hero);
    report["zonesFired"] = content.hub != nullptr ? content.hub->ZonesFired() : 0;
    report["witchesCaught"] = WitchesCaught(session.Assets().playerStorage);
    report["shots"] = session.Counters().Shots();
    report["hits"] = session.Counters().Hits();
    report["levelsCleared"] = LevelsCleared(session.Assets().playerStorage);
    report["upgradesBought"] = UpgradesBought(session.Counters());
    report["hub"] = Hub(session.Assets().dependencyContainer, session.Counters(), content);
    report["tutorial"] = Tutorial(session.Assets().dependencyContainer);
    return report;
}

bool RunReport::Write(const std::string& path, const nlohmann::ordered_json& report) {
    // An existing file is emptied as it is opened, so an earlier report at the same path is
    // replaced, not extended.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << report.dump(2) << '\n';
    // A failed open skips the output above and arrives here as well, so one message serves both
    // that and a stream that goes bad while the text is put in.
    if (!out) {
        engine::Log::Error("cannot write the report to '" + path + "'");
        return false;
    }
    return true;
}
