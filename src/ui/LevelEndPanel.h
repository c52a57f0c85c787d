#pragma once

#include "engine/scene/Component.h"
#include "ui/IInterfacePanel.h"

class DependencyContainer;
class GameStorage;
class PlayerStorage;
namespace engine {
class Button;
class UIRect;
}  // namespace engine

// Shown when a location is cleared: raises the world level, moves the record on to the next
// location with its new witch count, and offers the way home.
class LevelEndPanel : public engine::Component, public IInterfacePanel {
public:
    DependencyContainer* dependencyContainerSO = nullptr;
    GameStorage* gameStorageSO = nullptr;
    PlayerStorage* playerStorageSO = nullptr;
    ::UIPanelType uiPanelType = ::UIPanelType::LevelResult;
    engine::UIRect* panelContainer = nullptr;
    engine::Button* buttonHome = nullptr;
    engine::UIRect* hand = nullptr;

    ::UIPanelType UIPanelType() const override { return uiPanelType; }
    void Show() override;
    void Hide() override;
    bool IsShown() const override;

    void Awake() override;

private:
    void HomeButtonClick();
};
