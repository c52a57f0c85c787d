/*
 * Links a player property to a tutorial step and to the station body that goes with it. Loading
 * the player or buying an upgrade leads to CheckPlayerProperty, which sets the step's completion;
 * the resulting announcement returns through TutorialTargetCompleted to ShowBody. Changes in what
 * the player can afford reach ShowBody through ChangedCanCompleted. Prepare must have registered
 * the controls with the controller before those sharing a body can take each other into account.
 */
#include "tutorial/UpgradeTutorialControl.h"

#include "core/DependencyContainer.h"
#include "core/GameManager.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "persistence/PlayerStorage.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialTarget.h"
#include "ui/UIController.h"
#include "upgrades/UIUpgradeBuild.h"

void UpgradeTutorialControl::OnEnable() {
    GameManager::LevelStartAction.Add(this, &UpgradeTutorialControl::Prepare);
    GameManager::PlayerLoadedAction.Add(this, &UpgradeTutorialControl::CheckPlayerProperty);
    UIUpgradeBuild::OnUpgradePlayerPropertyAction.Add(this, &UpgradeTutorialControl::OnUpgradePlayerProperty);
    UIController::ShowUIPanelAlongAction.Add(this, &UpgradeTutorialControl::ChangedUI);
    UIController::ShowUIPanelAloneAction.Add(this, &UpgradeTutorialControl::ChangedUI);
    TutorialController::TutorialTargetCompletedAction.Add(this, &UpgradeTutorialControl::TutorialTargetCompleted);
    // OnDisable unhooks from whatever TutorialTarget points to at that time, so the pointer must
    // stay the same while this component is enabled.
    if (TutorialTarget != nullptr)
        TutorialTarget->ChangedCanCompletedAction.Add(this, &UpgradeTutorialControl::ChangedCanCompleted);
}

void UpgradeTutorialControl::OnDisable() {
    GameManager::LevelStartAction.Remove(this, &UpgradeTutorialControl::Prepare);
    GameManager::PlayerLoadedAction.Remove(this, &UpgradeTutorialControl::CheckPlayerProperty);
    UIUpgradeBuild::OnUpgradePlayerPropertyAction.Remove(this, &UpgradeTutorialControl::OnUpgradePlayerProperty);
    UIController::ShowUIPanelAlongAction.Remove(this, &UpgradeTutorialControl::ChangedUI);
    UIController::ShowUIPanelAloneAction.Remove(this, &UpgradeTutorialControl::ChangedUI);
    TutorialController::TutorialTargetCompletedAction.Remove(this,
                                                             &UpgradeTutorialControl::TutorialTargetCompleted);
    if (TutorialTarget != nullptr)
        TutorialTarget->ChangedCanCompletedAction.Remove(this, &UpgradeTutorialControl::ChangedCanCompleted);
}

void UpgradeTutorialControl::Prepare() {
    TutorialController* controller =
        dependencyContainerSO != nullptr ? dependencyContainerSO->TutorialController : nullptr;
    if (controller == nullptr) {
        engine::Log::Warning("An upgrade step has no tutorial controller to join");
        return;
    }
    controller->AddUpgradetargetControl(*this);
}

void UpgradeTutorialControl::CheckPlayerProperty() {
    if (TutorialTarget == nullptr || playerStorageSO == nullptr || !playerStorageSO->ConcretePlayerData) return;
    // With the default target of 2, level 1 leaves the step open and level 2 or above completes
    // it. The result is set either way, so loading a lower level opens the step again.
    const int level = playerStorageSO->ConcretePlayerData->PlayerPropertiesValues.GetPropertyLevel(TargetProperty);
    TutorialTarget->SetCompleted(level >= proprtyLevelTarget);
}

// The upgraded property is ignored because the check reads the level of TargetProperty afresh; an
// upgrade of another property just sets the same result again.
void UpgradeTutorialControl::OnUpgradePlayerProperty(PlayerPropertyType) {
    CheckPlayerProperty();
}

void UpgradeTutorialControl::ChangedUI(UIPanelType panel) {
    // Any panel other than the shop turns the marker back on, so leaving the shop needs no handler
    // of its own.
    if (TutorialTarget != nullptr) TutorialTarget->SetUseAdditionalArrow(panel != UIPanelType::UpgradeBuild);
}

void UpgradeTutorialControl::TutorialTargetCompleted() {
    ShowBody(TutorialTarget != nullptr && TutorialTarget->CanCompleted);
}

// Passes the argument on because the step's CanCompleted field is not yet updated when this runs.
void UpgradeTutorialControl::ChangedCanCompleted(bool can) {
    ShowBody(can);
}

bool UpgradeTutorialControl::WantsBody(bool canCompleted) const {
    const TutorialArrow* arrow = dependencyContainerSO != nullptr ? dependencyContainerSO->TutorialArrow : nullptr;
    const ::TutorialTarget* current = arrow != nullptr ? arrow->TutorialTarget : nullptr;
    // With no current step there is nothing to hold the station back for, so it stays visible.
    // This also covers a missing arrow.
    if (current == nullptr) return true;
    if (current == TutorialTarget && canCompleted) return true;
    const TutorialController* controller =
        dependencyContainerSO != nullptr ? dependencyContainerSO->TutorialController : nullptr;
    return controller != nullptr && controller->IsTutorialCompleted();
}

// Decides for the shared body, not just for this step. If A and B use one body and B is the
// current step and can be done, A's own answer is no, but the loop finds B's yes and keeps the
// body on. Without it, whichever control handled the event last would win.
void UpgradeTutorialControl::ShowBody(bool canCompleted) {
    if (BuildBody == nullptr) return;
    bool show = WantsBody(canCompleted);
    // Steps that share one station: it shows while any of them wants it.
    const TutorialController* controller =
        dependencyContainerSO != nullptr ? dependencyContainerSO->TutorialController : nullptr;
    if (!show && controller != nullptr) {
        for (const UpgradeTutorialControl* other : controller->upgradeTutorialControls) {
            // Controls with a different body have no say here, and one without a step has no
            // CanCompleted to ask about.
            if (other == this || other->BuildBody != BuildBody || other->TutorialTarget == nullptr) continue;
            if (other->WantsBody(other->TutorialTarget->CanCompleted)) show = true;
        }
    }
    if (BuildBody->ActiveSelf() != show) BuildBody->SetActive(show);
}
