#pragma once

#include "core/PlayerPropertyType.h"
#include "engine/scene/Component.h"
#include "ui/UIPanelType.h"

namespace engine {
class Node;
}
class DependencyContainer;
class PlayerStorage;
class TutorialTarget;

// An upgrade step: done once the hero's TargetProperty reaches proprtyLevelTarget. It shows part of
// the upgrade station (BuildBody) while its step is the one guided to, and hides the step's marker
// while the shop is open.
class UpgradeTutorialControl : public engine::Component {
public:
    PlayerStorage* playerStorageSO = nullptr;
    DependencyContainer* dependencyContainerSO = nullptr;
    PlayerPropertyType TargetProperty = PlayerPropertyType::AttackForce;
    int proprtyLevelTarget = 2;
    ::TutorialTarget* TutorialTarget = nullptr;
    engine::Node* BuildBody = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void Prepare();
    void CheckPlayerProperty();

private:
    void OnUpgradePlayerProperty(PlayerPropertyType property);
    void ChangedUI(UIPanelType panel);
    void TutorialTargetCompleted();
    void ChangedCanCompleted(bool can);
    // Whether this step alone would show the station's body.
    bool WantsBody(bool canCompleted) const;
    void ShowBody(bool canCompleted);
};
