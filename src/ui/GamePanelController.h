#pragma once

#include "engine/events/Hook.h"
#include "engine/scene/Component.h"
#include "ui/IInterfacePanel.h"

class DependencyContainer;
class OffScreenIndicator;
class Witch;
class WitchDetector;
namespace engine {
class Button;
class UIRect;
}  // namespace engine

// The head-up display: the joystick, the home button out of a hunting location, the witch counter
// block and the hint shown while a witch is targeted.
class GamePanelController : public engine::Component, public IInterfacePanel {
public:
    // Re-checks the home button: raised after each backpack change, each end of a rope throw and the
    // end of each location change.
    static inline engine::Hook<> CheckHomeButtonAction;

    static constexpr float kHomeMoveSeconds = 0.1f;

    ::UIPanelType uiPanelType = ::UIPanelType::Game;
    engine::UIRect* panelContainer = nullptr;
    DependencyContainer* dependencyContainerSO = nullptr;
    engine::UIRect* inLevelContainer = nullptr;
    engine::Button* btHome = nullptr;
    engine::UIRect* btHomeTutorialHand = nullptr;
    // Marks the witches of the tutorial location only.
    ::OffScreenIndicator* offScreenIndicator = nullptr;
    engine::UIRect* tutorialContainer = nullptr;
    engine::UIRect* handTransform = nullptr;

    ::UIPanelType UIPanelType() const override { return uiPanelType; }
    void Show() override;
    void Hide() override;
    bool IsShown() const override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void PrepareToLevel();
    void CheckHomeButton();
    void ChangedTargetWitch(Witch* witch);

    // The way home shared by every home button: cover the trip, then carry the hero to the hub.
    static void GoHome(DependencyContainer& registry);

private:
    void HomeButtonClick();
    ::WitchDetector* HeroWitchDetector() const;

    // The detector the changed-target listener was added to, so that it is removed from that one.
    ::WitchDetector* listenedDetector = nullptr;
};
