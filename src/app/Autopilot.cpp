#include "app/Autopilot.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "core/DependencyContainer.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerInput.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "hero/Harpoon.h"
#include "hero/HeroBackpack.h"
#include "hero/Joystick.h"
#include "hero/PlayerController.h"
#include "hero/WitchDetector.h"
#include "ui/GamePanelController.h"
#include "ui/IInterfacePanel.h"
#include "ui/LevelEndPanel.h"
#include "ui/UIController.h"
#include "witches/Witch.h"
#include "witches/WitchesController.h"

namespace {

// The thumb on the joystick and the finger that taps buttons are two different touches.
constexpr int kStickFinger = 0;
constexpr int kTapFinger = 1;
constexpr int kAllAreas = -1;
constexpr float kCornerReached = 0.6f;

glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.z};
}

bool Usable(const engine::Button* button) {
    return button != nullptr && button->GetNode().ActiveInHierarchy() && button->interactable;
}

// Degrees between the hero's facing and the direction to `point`, on the floor.
float AimError(const engine::Node& hero, const glm::vec3& point) {
    const glm::vec2 forward = Flat(hero.Forward());
    const glm::vec2 toPoint = Flat(point - hero.Position());
    const float lengths = glm::length(forward) * glm::length(toPoint);
    if (lengths < 1e-6f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(forward, toPoint) / lengths, -1.0f, 1.0f)));
}

}  // namespace

Autopilot::Autopilot(engine::Scene& scene, engine::InputSystem& input, DependencyContainer& registry)
    : scene(scene), input(input), registry(registry) {}

void Autopilot::Step() {
    if (tapPending) {
        Send(engine::PointerPhase::Up, kTapFinger, tapPosition);
        tapPending = false;
        return;
    }
    if (tapCooldown > 0) --tapCooldown;
    if (waitFrames > 0) {
        --waitFrames;
        return;
    }
    if (LevelEndPanel* levelEnd = ShownLevelEndPanel()) {
        ReleaseStick();
        if (++panelShownFrames >= kReadFrames && Usable(levelEnd->buttonHome)) Tap(*levelEnd->buttonHome);
        return;
    }
    panelShownFrames = 0;
    if (ShownGamePanel() == nullptr) {
        // Loading or travelling: hands off.
        ReleaseStick();
        return;
    }
    Hunt();
}

void Autopilot::Hunt() {
    PlayerController* hero = registry.PlayerController;
    if (hero == nullptr || hero->CurrencyWorld() == WorldType::Hub) {
        ReleaseStick();
        return;
    }
    const Harpoon* harpoon = hero->Harpoon();
    const HeroBackpack* backpack = hero->Backpack();
    if (harpoon == nullptr || backpack == nullptr || harpoon->IsPlaying() || hero->IsDizzed()) {
        ReleaseStick();
        return;
    }
    if (backpack->IsFull()) {
        ReleaseStick();
        GamePanelController* game = ShownGamePanel();
        if (game != nullptr && Usable(game->btHome)) Tap(*game->btHome);
        return;
    }

    const engine::Node& heroNode = hero->GetNode();
    const glm::vec3 heroPosition = heroNode.Position();
    const float reach = harpoon->ShootDistance * kShootReach;
    const WitchDetector* detector = hero->WitchDetector();
    const Witch* target = detector != nullptr ? detector->CurrencyWitchTarget() : nullptr;
    if (target != nullptr && glm::distance(Flat(target->GetNode().Position()), Flat(heroPosition)) <= reach) {
        // Close enough: the thumb rests in the middle while the hero turns to the target, then lets go.
        if (thumb == Thumb::Down && AimError(heroNode, target->GetNode().Position()) <= kAimDegrees &&
            hero->CanShoot()) {
            ReleaseStick();
            waitFrames = kThrowFrames;
            return;
        }
        HoldStick({0.0f, 0.0f});
        return;
    }

    const Witch* witch = NearestLivingWitch(heroPosition);
    if (witch == nullptr) {
        // The location is cleared; the level-end panel follows once every witch has landed.
        ReleaseStick();
        return;
    }
    if (witch != pathGoal) {
        pathGoal = witch;
        pathAge = kPathFrames;
        bestDistance = std::numeric_limits<float>::max();
        framesWithoutProgress = 0;
    }
    const glm::vec3 witchPosition = witch->GetNode().Position();
    const float distance = glm::distance(Flat(witchPosition), Flat(heroPosition));
    if (distance < bestDistance - 0.05f) {
        bestDistance = distance;
        framesWithoutProgress = 0;
    } else if (++framesWithoutProgress > kStuckFrames) {
        // Walked into something: sidestep for a moment, alternating sides.
        detourLeft = kDetourFrames;
        detourSide = -detourSide;
        framesWithoutProgress = 0;
        bestDistance = std::numeric_limits<float>::max();
    }

    glm::vec2 direction = Flat(Waypoint(heroPosition, witchPosition) - heroPosition);
    if (glm::length(direction) < 1e-4f) direction = Flat(witchPosition - heroPosition);
    if (glm::length(direction) < 1e-4f) direction = {0.0f, 1.0f};
    direction = glm::normalize(direction);
    if (detourLeft > 0) {
        --detourLeft;
        direction = glm::vec2(-direction.y, direction.x) * detourSide;
    }
    HoldStick(direction);
}

glm::vec3 Autopilot::Waypoint(const glm::vec3& from, const glm::vec3& goal) {
    const engine::NavigationWorld* navigation = engine::NavigationWorld::Of(scene);
    if (navigation == nullptr) return goal;
    if (++pathAge >= kPathFrames) {
        pathAge = 0;
        if (!navigation->CalculatePath(from, goal, kAllAreas, path)) path.Clear();
    }
    for (const glm::vec3& corner : path.Corners()) {
        if (glm::distance(Flat(corner), Flat(from)) > kCornerReached) return corner;
    }
    return goal;
}

Witch* Autopilot::NearestLivingWitch(const glm::vec3& from) const {
    const WitchesController* witches = registry.WitchesController;
    if (witches == nullptr) return nullptr;
    Witch* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Witch* witch : witches->Witches()) {
        if (!witch->GetNode().ActiveInHierarchy() || witch->IsDestructed()) continue;
        const float distance = glm::distance(Flat(witch->GetNode().Position()), Flat(from));
        if (distance < best) {
            best = distance;
            nearest = witch;
        }
    }
    return nearest;
}

void Autopilot::Tap(const engine::Button& button) {
    if (tapCooldown > 0) return;
    const auto* rect = button.GetNode().GetComponent<engine::UIRect>();
    if (rect == nullptr) return;
    tapPosition = rect->ScreenRect().Center();
    Send(engine::PointerPhase::Down, kTapFinger, tapPosition);
    tapPending = true;
    tapCooldown = kTapFrames;
    ++taps;
}

void Autopilot::HoldStick(glm::vec2 direction) {
    const Joystick* joystick = registry.CurrencyJoystick;
    glm::vec2 centre(0.0f);
    float radius = 0.0f;
    if (joystick == nullptr || !joystick->GetStickAnchor(centre, radius)) {
        ReleaseStick();
        return;
    }
    if (thumb == Thumb::Up) {
        Send(engine::PointerPhase::Down, kStickFinger, centre);
        thumb = Thumb::Down;
        stickCentre = centre;
    }
    Send(engine::PointerPhase::Move, kStickFinger, stickCentre + direction * radius);
}

void Autopilot::ReleaseStick() {
    if (thumb == Thumb::Up) return;
    Send(engine::PointerPhase::Up, kStickFinger, stickCentre);
    thumb = Thumb::Up;
}

void Autopilot::Send(engine::PointerPhase phase, int finger, glm::vec2 position) {
    input.Queue({phase, finger, position});
    ++touches;
}

LevelEndPanel* Autopilot::ShownLevelEndPanel() const {
    for (IInterfacePanel* panel : UIController::InterfacePanels) {
        auto* levelEnd = dynamic_cast<LevelEndPanel*>(panel);
        if (levelEnd != nullptr && levelEnd->IsShown()) return levelEnd;
    }
    return nullptr;
}

GamePanelController* Autopilot::ShownGamePanel() const {
    for (IInterfacePanel* panel : UIController::InterfacePanels) {
        auto* game = dynamic_cast<GamePanelController*>(panel);
        if (game != nullptr && game->IsShown()) return game;
    }
    return nullptr;
}
