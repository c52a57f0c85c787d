#pragma once

#include "engine/scene/Component.h"
#include "ui/IInterfacePanel.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

// A result screen whose back button returns to the game panel. It shares its type with the
// level-end panel and is registered after it, so the panel manager shows the level-end panel.
class ResultPanelController : public engine::Component, public IInterfacePanel {
public:
    ::UIPanelType uiPanelType = ::UIPanelType::LevelResult;
    engine::Node* panelContainer = nullptr;
    engine::Button* backButton = nullptr;

    ::UIPanelType UIPanelType() const override { return uiPanelType; }
    void Show() override;
    void Hide() override;
    bool IsShown() const override;

    void Awake() override;

private:
    void BackButtonClick();
};
