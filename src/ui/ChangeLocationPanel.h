#pragma once

#include <functional>
#include <optional>

#include "core/WorldType.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "ui/IInterfacePanel.h"
#include "ui/LocationCard.h"

class DependencyContainer;
namespace engine {
class UIRect;
}

// The screen that covers a trip between the hub and a hunting location: a bar fills most of the way,
// waits until the location's witches have spawned, then fills up and hands over to the game panel.
// It shows the name and the picture of the place the trip leads to.
class ChangeLocationPanel : public engine::Component, public IInterfacePanel {
public:
    ::UIPanelType uiPanelType = ::UIPanelType::ChangeLocation;
    engine::UIRect* panelContainer = nullptr;
    DependencyContainer* dependencyContainerSO = nullptr;
    float waitForHide = 1.0f;
    float fillFullWidth = 512.0f;
    engine::UIRect* loadingFill = nullptr;
    LocationCard destinationCard;

    static constexpr float kLastStretch = 32.0f;
    static constexpr float kStepSeconds = 0.3f;

    ::UIPanelType UIPanelType() const override { return uiPanelType; }
    void Show() override;
    void Hide() override;
    bool IsShown() const override;
    void Awake() override { Init(); }

    void SetLoadingBar(float from, float to, float duration, std::function<void()> callback);
    // Out of the hub the trip leads to the level copy; from a location, home. Nothing while neither is known.
    std::optional<WorldType> Destination() const;

private:
    engine::Routine WaitingRoutine();
    bool WitchesSpawning() const;
};
