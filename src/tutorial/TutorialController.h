#pragma once

#include <utility>
#include <vector>

#include "core/PlayerPropertyType.h"
#include "engine/events/Hook.h"
#include "engine/scene/Component.h"

class DependencyContainer;
class TutorialTarget;
class UpgradeTutorialControl;

// Keeps the tutorial's steps in priority order. The current step is the first one not completed;
// the tutorial is over once every necessary step is completed.
class TutorialController : public engine::Component {
public:
    // A step registered or had its completion set (also to the value it had).
    static inline engine::Hook<> TutorialTargetCompletedAction;
    // The arrow has taken a new current step.
    static inline engine::Hook<> TutorialTargetChangedAction;

    DependencyContainer* dependencyContainerSO = nullptr;
    // Ascending priority; targets registered with an equal priority keep their registration order.
    std::vector<TutorialTarget*> tutorialTargets;
    std::vector<UpgradeTutorialControl*> upgradeTutorialControls;

    void Awake() override;

    bool IsTutorialCompleted() const;
    // The first step in priority order that is not completed, or null.
    TutorialTarget* GetTutorialTarget() const;
    void AddTarget(TutorialTarget& target);
    void AddUpgradetargetControl(UpgradeTutorialControl& control);
    // (the arrow points at an upgrade step that is still open, the property it asks for);
    // (false, AttackForce) when the arrow's step is not an upgrade step.
    std::pair<bool, PlayerPropertyType> GetCurrencyTargetProperty() const;
    // The registered step that subscribed as `subscriber`, or null.
    const TutorialTarget* FindTarget(const void* subscriber) const;
};
