/*
 * Shows the torch panel and judges swipes on it. PointerDown stores where a press began, and
 * PointerUp measures the way up from there in canvas units and raises the swipe action when it is
 * long enough. While enabled, the component is also registered with the input system as an overlay
 * anchor, and GetStickAnchor gives the stick a centre and radius in pixels for the same swipe
 * area. Show and Hide also switch the hero's idle pose.
 */
#include "ui/UIMiniGame.h"

#include <string>

#include "core/DependencyContainer.h"
#include "core/ResourceType.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "hero/AnimationController.h"
#include "hero/HeroTools.h"
#include "hero/PlayerController.h"
#include "persistence/PlayerStorage.h"

void UIMiniGame::Awake() {
    Init();
    if (eventTrigger == nullptr) {
        engine::Log::Error("UIMiniGame has no swipe area; no swipe can light a pillar");
        return;
    }
    eventTrigger->Clear();
    eventTrigger->PointerDownAction.Add(this, &UIMiniGame::PointerDown);
    eventTrigger->PointerUpAction.Add(this, &UIMiniGame::PointerUp);
}

void UIMiniGame::OnEnable() {
    if (engine::InputSystem* input = engine::InputSystem::Of(GetScene())) input->AddOverlayAnchor(*this);
}

void UIMiniGame::OnDisable() {
    if (engine::InputSystem* input = engine::InputSystem::Of(GetScene())) input->RemoveOverlayAnchor(*this);
}

void UIMiniGame::Show() {
    if (panelContainer != nullptr) panelContainer->GetNode().SetActive(true);
    ShowTorchCount();
    PlayerController* hero =
        dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
    if (hero == nullptr || hero->AnimationController() == nullptr) return;
    ::AnimationController& animation = *hero->AnimationController();
    animation.SetHeroIdle(AnimationController::IdleType::Torch);
    if (animation.HeroTools() != nullptr) animation.HeroTools()->ChangeTools(HeroToolType::Torch);
}

void UIMiniGame::Hide() {
    if (panelContainer != nullptr) panelContainer->GetNode().SetActive(false);
    // ShowPanelAlone hides panels of every other type, shown or not, so this also runs when the
    // mini-game was not up and sets the weapon idle then too.
    PlayerController* hero =
        dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
    if (hero != nullptr && hero->AnimationController() != nullptr)
        hero->AnimationController()->SetHeroIdle(AnimationController::IdleType::Weapon);
}

bool UIMiniGame::IsShown() const {
    return panelContainer != nullptr && panelContainer->GetNode().ActiveSelf();
}

bool UIMiniGame::GetStickAnchor(glm::vec2& centre, float& radius) const {
    // Refusing here means there is no anchor while the panel is hidden or its swipe area is off.
    if (!IsShown() || eventTrigger == nullptr || !eventTrigger->IsActiveAndEnabled()) return false;
    const auto* area = eventTrigger->GetNode().GetComponent<engine::UIRect>();
    if (area == nullptr) return false;
    centre = area->ScreenRect().Center();
    // Converts canvas units to pixels: at a canvas scale of 2 a pixel is 0.5 units, so 400 units
    // become 800 pixels, which PointerUp turns back into 400.
    radius = kStickSwipeLength / UnitsPerPixel();
    return true;
}

float UIMiniGame::UnitsPerPixel() const {
    const engine::Canvas* canvas = engine::Canvas::Enclosing(GetNode());
    // Without a canvas, or with a scale that is not above zero, one pixel counts as one unit,
    // which also avoids dividing by zero.
    return canvas != nullptr && canvas->ScaleFactor() > 0.0f ? 1.0f / canvas->ScaleFactor() : 1.0f;
}

void UIMiniGame::PointerDown(const engine::PointerEvent& event) {
    startMousePosition = event.position;
}

void UIMiniGame::PointerUp(const engine::PointerEvent& event) {
    // Only the height counts: sideways movement is ignored and a downward swipe comes out
    // negative. At a canvas scale of 2, 400 pixels up are exactly 200 units and do not count,
    // while 402 pixels are 201 and do.
    const float upwards = (event.position.y - startMousePosition.y) * UnitsPerPixel();
    if (upwards > kSwipeDistance + kSwipeSlack) SwipedSucceffulyAction.Raise();
}

void UIMiniGame::ShowTorchCount() {
    // Without a loaded record the text keeps what it showed before.
    if (torchCountText == nullptr || playerStorageSO == nullptr || !playerStorageSO->ConcretePlayerData)
        return;
    const int torches =
        playerStorageSO->ConcretePlayerData->PlayerInventory.GetResourceCount(ResourceType::Torch);
    torchCountText->text = "x" + std::to_string(torches);
}
