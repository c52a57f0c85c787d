#pragma once

#include <glm/vec2.hpp>

#include "engine/events/Hook.h"
#include "engine/input/StickAnchor.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvent.h"
#include "ui/IInterfacePanel.h"

class DependencyContainer;
class PlayerStorage;
namespace engine {
class EventTrigger;
class Text;
class UIRect;
}  // namespace engine

// The torch mini-game: a swipe area over the whole screen with a hint and the torches left. An
// upward swipe longer than kSwipeDistance, in reference-canvas units so that it means the same on
// any screen, throws the torch. The mouse swipes like a finger; the keyboard's and gamepad's stick
// drags from the middle of the area, so a press of Up swipes.
class UIMiniGame : public engine::Component, public IInterfacePanel, public engine::StickAnchor {
public:
    // A good swipe.
    static inline engine::Hook<> SwipedSucceffulyAction;

    static constexpr float kSwipeDistance = 200.0f;
    // Screen positions come back from canvas units a hair off; a swipe exactly kSwipeDistance long
    // must not count on any screen.
    static constexpr float kSwipeSlack = 0.01f;
    // How far the stick drags from the middle: a full press of Up is a good swipe.
    static constexpr float kStickSwipeLength = 400.0f;

    DependencyContainer* dependencyContainerSO = nullptr;
    PlayerStorage* playerStorageSO = nullptr;
    ::UIPanelType uiPanelType = ::UIPanelType::MiniGame;
    engine::UIRect* panelContainer = nullptr;
    // Over the swipe area.
    engine::EventTrigger* eventTrigger = nullptr;
    // The torches left, shown while the panel is up.
    engine::Text* torchCountText = nullptr;

    ::UIPanelType UIPanelType() const override { return uiPanelType; }
    void Show() override;
    void Hide() override;
    bool IsShown() const override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool GetStickAnchor(glm::vec2& centre, float& radius) const override;

private:
    void PointerDown(const engine::PointerEvent& event);
    void PointerUp(const engine::PointerEvent& event);
    // Canvas units in one screen pixel of the canvas the panel is drawn on.
    float UnitsPerPixel() const;
    void ShowTorchCount();

    glm::vec2 startMousePosition{0.0f};
};
