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
#include "ui/IInterfacePanel.h"
#include "ui/UIController.h"

namespace {

nlohmann::ordered_json Player(const PlayerStorage& storage) {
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
        if (item.ResourceType != ResourceType::Coin && item.ResourceType != ResourceType::Torch)
            caught += item.Total;
    }
    return caught;
}

int LevelsCleared(const PlayerStorage& storage) {
    return storage.ConcretePlayerData ? storage.ConcretePlayerData->PlayerWorld.PlayerLevel.WorldLevel - 1
                                      : 0;
}

nlohmann::ordered_json Hero(const PlayerController* hero) {
    if (hero == nullptr) return nullptr;
    const glm::vec3 p = hero->GetNode().Position();
    return {{"world", WorldTypeName(hero->CurrencyWorld())},
            {"position", {p.x, p.y, p.z}},
            {"yaw", hero->GetNode().EulerAngles().y},
            {"dizzy", hero->IsDizzed()}};
}

}  // namespace

nlohmann::ordered_json RunReport::Build(GameSession& session, const FrameStats& stats,
                                        double simulatedSeconds) {
    nlohmann::ordered_json report;
    report["frames"] = stats.Frames();
    report["simulatedSeconds"] = std::round(simulatedSeconds * 1000.0) / 1000.0;
    report["frameMs"] = {{"p50", stats.Percentile(50)}, {"p95", stats.Percentile(95)}, {"max", stats.Max()}};
    nlohmann::ordered_json panels = nlohmann::ordered_json::array();
    for (const IInterfacePanel* panel : UIController::InterfacePanels) {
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
    return report;
}

bool RunReport::Write(const std::string& path, const nlohmann::ordered_json& report) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << report.dump(2) << '\n';
    if (!out) {
        engine::Log::Error("cannot write the report to '" + path + "'");
        return false;
    }
    return true;
}
