/*
 * Turns an interaction on the hub floor zone into two steps: the hero is moved to the stand point,
 * then the upgrade panel is raised.
 */
#include "upgrades/UpgradeBuild.h"

#include "core/DependencyContainer.h"
#include "core/WorldType.h"
#include "engine/log/Log.h"
#include "hero/PlayerController.h"
#include "hub/BarEventZone.h"
#include "ui/UIController.h"

void UpgradeBuild::OnEnable() {
    if (eventZone != nullptr) eventZone->OnInteractedAction.Add(this, &UpgradeBuild::EnterZone);
}

void UpgradeBuild::OnDisable() {
    if (eventZone != nullptr) eventZone->OnInteractedAction.Remove(this, &UpgradeBuild::EnterZone);
}

void UpgradeBuild::EnterZone() {
    PlayerController* hero =
        dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
    if (hero != nullptr && playerPoint != nullptr) {
        hero->ChangePlayerPostion(*playerPoint, kMoveSpeed, WorldType::Hub, true);
    } else {
        engine::Log::Warning("Upgrade station: no hero or stand point; the shop opens where the hero stands");
    }
    // Raised in both cases, so a missing hero or stand point costs the move but not the shop.
    UIController::ShowUIPanelAlongAction.Raise(::UIPanelType::UpgradeBuild);
}
