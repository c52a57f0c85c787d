#pragma once

#include "engine/math/Curve.h"

namespace engine {
class Node;
}
class DependencyContainer;
class FixedJoystick;
class GameStorage;
class PlayerController;
class PlayerStorage;
class ResourcesStorage;

// The hero as authored: tagged "Player", a character mover (its body as wide as the drawn hero, and
// a narrower capsule that enters floor zones and pickups), the animator with its six parameters,
// the tools in hand, the torch on the back and the torch to throw, the harpoon with its rope and
// tip, the detection sphere with its target arrows and range circle, the near-target pointer and
// the backpack slots.
// And the on-screen joystick: its rect covers the lower part of the screen so that a thumb anywhere
// there steers; the ring sits at the bottom centre.
class HeroTemplate {
public:
    static constexpr float kBaseSpeed = 6.0f;
    // Wide enough for the whole drawn hero: arms, and the gun or torch in hand.
    static constexpr float kMoverRadius = 0.6f;
    // What floor zones and pickups count the hero in by: their reach is measured from the hero's
    // centre with this margin.
    static constexpr float kTriggerRadius = 0.4f;
    static constexpr float kMoverHeight = 1.8f;
    // More slots than the largest bag capacity the balance gives (12).
    static constexpr int kBackpackSlots = 14;
    static constexpr float kSlotSpacing = 0.4f;
    static constexpr float kRopeTimeStep = 0.02f;
    static constexpr float kTipRadius = 0.6f;

    // Fills `hero` (a fresh node, normally made by Scene::Instantiate) and returns its controller.
    // Without a resource catalogue the backpack shows nothing.
    static PlayerController& Build(engine::Node& hero, DependencyContainer& registry,
                                   GameStorage& gameStorage, PlayerStorage& playerStorage,
                                   ResourcesStorage* resourcesStorage = nullptr);
    // Fills `joystick`, a fresh child of a screen canvas.
    static FixedJoystick& BuildJoystick(engine::Node& joystick, DependencyContainer& registry);

    // The rope's sideways and vertical waves by curve time (about one unit of time per unit of rope):
    // lively near the hand, settling towards the far end.
    static engine::Curve HorizontalRopeCurve();
    static engine::Curve VerticalRopeCurve();
};
