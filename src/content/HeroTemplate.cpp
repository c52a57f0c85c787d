/*
 * Assembles the playable hero on a node supplied by the caller, and the on-screen joystick
 * separately. Build works from the inside out: body and mover first, then the hand with its gun
 * and torches, then animation, harpoon, rope, detector, pointer and backpack. The PlayerController
 * is added last, because it takes pointers to most of what came before. The helpers each build one
 * piece and link its components, which refer to one another by raw pointer and so depend on the
 * hero's nodes staying alive together. Forward is +z throughout, with the backpack on the negative
 * side.
 */
#include "content/HeroTemplate.h"

#include <string>

#include "content/CharacterModels.h"
#include "content/ContentParts.h"
#include "content/Palette.h"
#include "core/DependencyContainer.h"
#include "core/Tags.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/BuiltInSprites.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "hero/AnimationController.h"
#include "hero/BackpackPoint.h"
#include "hero/FixedJoystick.h"
#include "hero/Harpoon.h"
#include "hero/HarpoonRenderer.h"
#include "hero/HarpoonTrigger.h"
#include "hero/HeroBackpack.h"
#include "hero/HeroTools.h"
#include "hero/NearTargetDetector.h"
#include "hero/PlayerController.h"
#include "hero/WitchDetector.h"

namespace {

constexpr engine::Color kIron = engine::Color::Hex(0x8C96A3);
constexpr engine::Color kWood = engine::Color::Hex(0x7A4B2A);
constexpr engine::Color kFlame = engine::Color::Hex(0xFF8A2B);
constexpr engine::Color kRope = engine::Color::Hex(0xC9A66B);

// A torch: a handle with a flame on top.
engine::Node& Torch(engine::Node& parent, std::string name, glm::vec3 position, glm::vec3 euler) {
    engine::Node& torch = ContentParts::MeshPart(parent, std::move(name), engine::MeshKind::Cylinder, kWood,
                                                 position, {0.1f, 0.6f, 0.1f});
    torch.SetLocalEulerAngles(euler);
    // Lighting is off for the flame alone, so it keeps its full colour in shade while the handle
    // is shaded normally.
    ContentParts::MeshPart(torch, "Flame", engine::MeshKind::Cone, kFlame, {0, 0.4f, 0}, {0.2f, 0.3f, 0.2f})
        .GetComponent<engine::MeshRenderer>()
        ->lit = false;
    return torch;
}

// The parameters are known by name, so renaming one here means renaming it wherever it is set or
// read. Build declares them before the animation controller receives the animator.
void Animate(engine::Animator& animator) {
    animator.AddFloat("MoveBlendVertical");
    animator.AddFloat("MoveBlendHorizontal");
    animator.AddTrigger("Attack");
    animator.AddBool("Dizzy");
    animator.AddFloat("Idle_Variant");
    animator.AddTrigger("ThrowObject");
}

// The harpoon on the hero, its rope starting at the hand, and the tip that carries the hit trigger.
Harpoon& BuildHarpoon(engine::Node& hero, engine::Node& hand, DependencyContainer& registry,
                      GameStorage& gameStorage) {
    // The tip hangs from the hero and not from the hand, so the hand's own movement does not carry
    // it along.
    engine::Node& tip = hero.CreateChild("HarpoonTip");
    // The cone points along y by default; turning the renderer instead of the node lays it along z
    // and leaves the tip's own axes straight.
    ContentParts::MeshPart(tip, "Head", engine::MeshKind::Cone, kIron, {0, 0, 0}, {0.3f, 0.45f, 0.3f})
        .GetComponent<engine::MeshRenderer>()
        ->rotation = {90.0f, 0.0f, 0.0f};
    auto& volume = tip.AddComponent<engine::SphereCollider>();
    // As a trigger the sphere reports what it touches without pushing it away.
    volume.SetTrigger(true);
    volume.SetRadius(HeroTemplate::kTipRadius);
    auto& trigger = tip.AddComponent<HarpoonTrigger>();
    trigger.dependencyContainerSO = &registry;

    auto& harpoon = hero.AddComponent<Harpoon>();
    harpoon.gameStorageSO = &gameStorage;
    harpoon.shootDuration = 0.5f;
    harpoon.ropeAlignSpeed = 10.0f;
    harpoon.ropeReturnSpeed = 10.0f;
    harpoon.timeStep = HeroTemplate::kRopeTimeStep;
    harpoon.horizontalRopeCurve = HeroTemplate::HorizontalRopeCurve();
    harpoon.verticalRopeCurve = HeroTemplate::VerticalRopeCurve();
    harpoon.aroowTriggerContainer = &tip;
    harpoon.harpoonTrigger = &trigger;
    harpoon.hand = &hand;
    // Harpoon and trigger point at each other, so this half of the link has to wait until the
    // harpoon exists.
    trigger.parentHarpoon = &harpoon;
    return harpoon;
}

// The detection sphere on its own node, so that only it hears the witches entering it; the arrows
// over the target and the range circle on the floor.
WitchDetector& BuildDetector(engine::Node& node, DependencyContainer& registry, GameStorage& gameStorage) {
    auto& sphere = node.AddComponent<engine::SphereCollider>();
    sphere.SetTrigger(true);
    // Equals the rope distance authored for level 1, whose curve value of 6.5 is cut to 6.
    sphere.SetRadius(6.0f);

    engine::Node& range = node.CreateChild("RangeZone");
    // Raised slightly so that the ring does not flicker against the floor. The ring is 2 wide,
    // which makes its radius 1: scaling this node by 6 draws a circle of radius 6.
    range.SetLocalPosition({0.0f, 0.03f, 0.0f});
    // A unit of scale is one unit of radius.
    auto* circle = ContentParts::MeshPart(range, "Circle", engine::MeshKind::Ring, engine::Color::Clear(),
                                          {0, 0, 0}, {2.0f, 0.01f, 2.0f})
                       .GetComponent<engine::MeshRenderer>();
    // The ring and the arrow below are both created fully transparent and unlit; nothing shows
    // until their colour is changed through the renderers handed to the detector.
    circle->lit = false;

    engine::Node& arrows = node.CreateChild("TargetArrows");
    auto* arrow = ContentParts::MeshPart(arrows, "Arrow", engine::MeshKind::Cone, engine::Color::Clear(),
                                         {0, 2.9f, 0}, {0.45f, 0.6f, 0.45f})
                      .GetComponent<engine::MeshRenderer>();
    // Half a turn makes the cone point down at the target beneath it.
    arrow->rotation = {180.0f, 0.0f, 0.0f};
    arrow->lit = false;

    auto& detector = node.AddComponent<WitchDetector>();
    detector.dependencyContainerSO = &registry;
    detector.gameStorageSO = &gameStorage;
    detector.speedShowZone = 10.0f;
    detector.zoneShowColor = Palette::Warning;
    detector.circleZoneActiveColor = Palette::Accent.WithAlpha(0.75f);
    detector.circleZoneADeactiveColor = engine::Color::White().WithAlpha(0.35f);
    detector.sphereTrigger = &sphere;
    detector.witchTargetArrows = &arrows;
    detector.rangeZoneTransform = &range;
    detector.arrowTargetImage = arrow;
    detector.circleTargetImage = circle;
    return detector;
}

// A flat arrow lying on the floor around the hero, pointing at the nearest witch.
void BuildNearTargetPointer(engine::Node& node, DependencyContainer& registry) {
    // The arrow lies 1.4 in front of this container, so turning the container about its y swings
    // the arrow around the hero on a circle of that radius.
    engine::Node& container = node.CreateChild("Pointer");
    ContentParts::MeshPart(container, "Arrow", engine::MeshKind::Cone, Palette::Accent, {0.0f, 0.1f, 1.4f},
                           {0.35f, 0.5f, 0.12f})
        .GetComponent<engine::MeshRenderer>()
        ->rotation = {90.0f, 0.0f, 0.0f};
    container.SetActive(false);
    // The component goes on the outer node because the container starts switched off; it can then
    // show and hide the arrow without switching itself off.
    auto& pointer = node.AddComponent<NearTargetDetector>();
    pointer.dependencyContainerSO = &registry;
    pointer.container = &container;
}

// The stack of slots on the hero's back, from the bottom up.
HeroBackpack& BuildBackpack(engine::Node& node, DependencyContainer& registry, GameStorage& gameStorage,
                            PlayerStorage& playerStorage, ResourcesStorage* resourcesStorage) {
    node.SetLocalPosition({0.0f, 1.05f, -0.5f});
    auto& backpack = node.AddComponent<HeroBackpack>();
    backpack.dependencyContainerSO = &registry;
    backpack.playerStorageSO = &playerStorage;
    backpack.resourcesStorageSO = resourcesStorage;
    backpack.gameStorageSO = &gameStorage;
    for (int i = 0; i < HeroTemplate::kBackpackSlots; ++i) {
        engine::Node& slot = node.CreateChild("Slot" + std::to_string(i));
        // Slot 0 sits at the node's origin and slot i is i spacings higher. The points are
        // appended in the same order, so an index in backpackPoints is also the height in the
        // stack.
        slot.SetLocalPosition({0.0f, static_cast<float>(i) * HeroTemplate::kSlotSpacing, 0.0f});
        backpack.backpackPoints.push_back(&slot.AddComponent<BackpackPoint>());
    }
    return backpack;
}

}  // namespace

PlayerController& HeroTemplate::Build(engine::Node& hero, DependencyContainer& registry,
                                      GameStorage& gameStorage, PlayerStorage& playerStorage,
                                      ResourcesStorage* resourcesStorage) {
    hero.SetTag(Tags::Player);

    auto& mover = hero.AddComponent<engine::CharacterMover>();
    mover.SetRadius(kMoverRadius);
    mover.SetTriggerRadius(kTriggerRadius);
    mover.SetHeight(kMoverHeight);
    // A centre at half the height puts the bottom of the mover at the node's origin, so the hero's
    // position is the point at its feet.
    mover.SetCenter({0.0f, kMoverHeight * 0.5f, 0.0f});
    hero.AddComponent<engine::BlobShadow>().radius = 0.55f;

    // The model supplies the "Body" node that the next line dereferences unchecked, so it has to
    // be built first.
    CharacterModels::Hero(hero);
    engine::Node& body = *hero.Find("Body");
    // What the hand holds stays inside the mover's radius, so a wall stops the gun's muzzle too.
    engine::Node& hand = hero.CreateChild("Hand");
    hand.SetLocalPosition({0.4f, 0.9f, 0.0f});
    // The gun is 0.55 long and centred 0.05 behind the hand; once turned to lie along z it runs
    // from -0.325 to 0.225. Moving it forward or lengthening it brings the muzzle closer to the
    // mover's edge.
    engine::Node& harpoonGun = ContentParts::MeshPart(hand, "HarpoonGun", engine::MeshKind::Cylinder, kIron,
                                                      {0, 0, -0.05f}, {0.12f, 0.55f, 0.12f});
    harpoonGun.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    // The loaded harpoon head, shown while no shot is out (the gun's length runs along its y).
    engine::Node& loadedArrow = ContentParts::MeshPart(harpoonGun, "HarpoonArrow", engine::MeshKind::Cone,
                                                       kIron, {0, 0.375f, 0}, {0.2f, 0.2f, 0.2f});
    engine::Node& handTorch = Torch(hand, "HandTorch", {0, 0.1f, 0.0f}, {20.0f, 0.0f, 0.0f});
    engine::Node& spineTorch = Torch(body, "SpineTorch", {0, 0.2f, -0.42f}, {0.0f, 0.0f, 25.0f});
    spineTorch.SetActive(false);  // shown once the inventory holds a torch
    // Starts where the hand torch is, but upright. It is a separate node, so the torch in flight
    // can be moved without touching the one that HeroTools manages.
    engine::Node& throwTorch = Torch(hand, "TorchThrowObject", {0, 0.1f, 0.0f}, {0.0f, 0.0f, 0.0f});

    auto& animator = hero.AddComponent<engine::Animator>();
    Animate(animator);
    auto& tools = hero.AddComponent<HeroTools>();
    // Gun and torch hang from the same hand and occupy the same space, so each is tied to a tool
    // type and the two are meant to be shown in turn.
    tools.toolSets = {{HeroToolType::Weapon, &harpoonGun}, {HeroToolType::Torch, &handTorch}};
    auto& animation = hero.AddComponent<AnimationController>();
    animation.animator = &animator;
    animation.heroTools = &tools;

    Harpoon& harpoon = BuildHarpoon(hero, hand, registry, gameStorage);
    // The rope renderer needs the finished harpoon and also the loaded head, which is why both are
    // made above it.
    HarpoonRenderer& rope = hero.CreateChild("Rope").AddComponent<HarpoonRenderer>();
    rope.harpoon = &harpoon;
    rope.inHarpoonArrow = &loadedArrow;
    auto& line = rope.GetNode().AddComponent<engine::LineRenderer>();
    line.width = 0.07f;
    line.color = kRope;
    rope.ropeLineRenderer = &line;

    WitchDetector& detector = BuildDetector(hero.CreateChild("WitchDetector"), registry, gameStorage);
    BuildNearTargetPointer(hero.CreateChild("NearTargetDetector"), registry);
    HeroBackpack& backpack =
        BuildBackpack(hero.CreateChild("Backpack"), registry, gameStorage, playerStorage, resourcesStorage);

    // Everything this controller points at already exists by now. Its resourcesStack is not set
    // here; GameContent adds that after this function returns.
    auto& controller = hero.AddComponent<PlayerController>();
    controller.dependencyContainerSO = &registry;
    controller.gameStorageSO = &gameStorage;
    controller.playerStorageSO = &playerStorage;
    controller.baseSpeed = kBaseSpeed;
    controller.animationController = &animation;
    controller.characterController = &mover;
    controller.harpoon = &harpoon;
    controller.spineTorchTransform = &spineTorch;
    controller.torchThrowObject = &throwTorch;
    controller.witchDetector = &detector;
    controller.backpack = &backpack;
    return controller;
}

// A wave that dies out: the keys swing from side to side with shrinking peaks, 0.45, -0.4, 0.32,
// -0.24 and so on, while the gaps between them widen from 0.8 to 3. It starts and ends at zero, so
// the sideways offset vanishes at both ends.
engine::Curve HeroTemplate::HorizontalRopeCurve() {
    return engine::Curve::Smooth({{0.0f, 0.0f},
                                  {0.8f, 0.45f},
                                  {1.8f, -0.4f},
                                  {2.9f, 0.32f},
                                  {4.1f, -0.24f},
                                  {5.5f, 0.16f},
                                  {7.0f, -0.1f},
                                  {8.8f, 0.05f},
                                  {11.0f, -0.02f},
                                  {14.0f, 0.0f}});
}

// The upward peaks (0.3, 0.18, 0.08) are larger than the dips that follow them (-0.12, -0.06,
// -0.02), so the wave leans upwards. Its inner keys lie at other positions than the horizontal
// ones, which keeps the two from swinging in step, yet both settle to zero at 14.
engine::Curve HeroTemplate::VerticalRopeCurve() {
    return engine::Curve::Smooth({{0.0f, 0.0f},
                                  {1.2f, 0.3f},
                                  {2.6f, -0.12f},
                                  {4.0f, 0.18f},
                                  {5.6f, -0.06f},
                                  {7.5f, 0.08f},
                                  {10.0f, -0.02f},
                                  {14.0f, 0.0f}});
}

FixedJoystick& HeroTemplate::BuildJoystick(engine::Node& joystick, DependencyContainer& registry) {
    // The lower 45 % of the screen takes the thumb; the ring is drawn at the bottom centre.
    ContentParts::AddRect(joystick, {0.0f, 0.0f}, {1.0f, 0.45f}, {0, 0}, {0, 0});
    // The touch area has a fully transparent image, so the player sees just the ring and the knob.
    ContentParts::AddImage(joystick, engine::Color::Clear(), "", true);
    engine::Node& ring = joystick.CreateChild("Background");
    // Both anchors are the same point, so the ring keeps its size of 360 on any screen, whereas
    // the area around it stretches with the screen.
    auto& background = ContentParts::AddRect(ring, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 330}, {360, 360});
    ContentParts::AddImage(ring, engine::Color::Hex(0xFFFFFF, 0.35f), engine::BuiltInSprites::kRing);
    engine::Node& knob = ring.CreateChild("Handle");
    // The knob rests in the middle of the ring and, being 160 wide, can move 100 in any direction
    // before its edge meets the ring's.
    auto& handle = ContentParts::AddRect(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 160});
    ContentParts::AddImage(knob, engine::Color::Hex(0xFFFFFF, 0.7f), engine::BuiltInSprites::kCircle);

    // The stick sits on the whole touch area and not on the ring, and gets the ring and knob as
    // the rects to work with.
    auto& stick = joystick.AddComponent<FixedJoystick>();
    stick.dependencyContainerSO = &registry;
    stick.background = &background;
    stick.handle = &handle;
    return stick;
}
