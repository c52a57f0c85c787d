/*
 * Holds the sorted list of steps and answers questions about it, but never advances the tutorial
 * itself. Steps join through AddTarget and carry their own IsCompleted flag, so each query reads
 * live state instead of a cached result. The step being guided to is stored in TutorialArrow,
 * which is why GetCurrencyTargetProperty asks the arrow and not GetTutorialTarget.
 */
#include "tutorial/TutorialController.h"

#include <algorithm>

#include "core/DependencyContainer.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialTarget.h"
#include "tutorial/UpgradeTutorialControl.h"

void TutorialController::Awake() {
    if (dependencyContainerSO != nullptr) dependencyContainerSO->TutorialController = this;
}

// An empty list counts as completed. Optional steps are ignored here but not in GetTutorialTarget,
// so that one can still return a step after this has become true.
bool TutorialController::IsTutorialCompleted() const {
    return std::all_of(tutorialTargets.begin(), tutorialTargets.end(),
                       [](const TutorialTarget* target) { return !target->Necessary || target->IsCompleted; });
}

TutorialTarget* TutorialController::GetTutorialTarget() const {
    for (TutorialTarget* target : tutorialTargets) {
        if (!target->IsCompleted) return target;
    }
    return nullptr;
}

// Adding a step twice keeps one entry, yet the sort still runs, so a changed Priority takes
// effect. Steps added with priorities 2, 0, 2 end up as 0, first 2, second 2.
void TutorialController::AddTarget(TutorialTarget& target) {
    if (std::find(tutorialTargets.begin(), tutorialTargets.end(), &target) == tutorialTargets.end())
        tutorialTargets.push_back(&target);
    std::stable_sort(tutorialTargets.begin(), tutorialTargets.end(),
                     [](const TutorialTarget* a, const TutorialTarget* b) { return a->Priority < b->Priority; });
}

void TutorialController::AddUpgradetargetControl(UpgradeTutorialControl& control) {
    if (std::find(upgradeTutorialControls.begin(), upgradeTutorialControls.end(), &control) ==
        upgradeTutorialControls.end())
        upgradeTutorialControls.push_back(&control);
}

std::pair<bool, PlayerPropertyType> TutorialController::GetCurrencyTargetProperty() const {
    const TutorialArrow* arrow = dependencyContainerSO != nullptr ? dependencyContainerSO->TutorialArrow : nullptr;
    const TutorialTarget* current = arrow != nullptr ? arrow->TutorialTarget : nullptr;
    if (current != nullptr) {
        for (const UpgradeTutorialControl* control : upgradeTutorialControls) {
            if (control->TutorialTarget == current) return {!current->IsCompleted, control->TargetProperty};
        }
    }
    return {false, PlayerPropertyType::AttackForce};
}

// Compares addresses only and never reads through subscriber, so a pointer to some other kind of
// object simply finds no match.
const TutorialTarget* TutorialController::FindTarget(const void* subscriber) const {
    for (const TutorialTarget* target : tutorialTargets) {
        if (static_cast<const void*>(target) == subscriber) return target;
    }
    return nullptr;
}
