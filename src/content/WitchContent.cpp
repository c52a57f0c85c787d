/*
 * Assembles witches from primitive shapes and wires their components, in two forms: the hunting
 * witch, with health, detection and throwing, and the simpler hub witch. Fill puts one template of
 * each form per kind into the storage; a witch comes into being only when a template is called
 * with a root node. Both forms share BuildModel, and the kind picks the colour and the head piece.
 * Within a template, parts are made before the components that point at them, and the hunting
 * witch ends with its collider and agent switched off until it is prepared.
 */
#include "content/WitchContent.h"

#include <string>

#include "content/ContentParts.h"
#include "content/GameAssets.h"
#include "content/Palette.h"
#include "core/Tags.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/BuiltInSprites.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelPoser.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIRect.h"
#include "hub/WitchInHub.h"
#include "ui/Target.h"
#include "witches/HealthBar.h"
#include "witches/HeroDetector.h"
#include "witches/PlayerStats.h"
#include "witches/ThrowObjectControl.h"
#include "witches/Witch.h"
#include "witches/WitchAnimationController.h"
#include "witches/WitcherStateBar.h"
#include "witches/WitchesStorage.h"

namespace {

using engine::MeshKind;
using Color = engine::Color;

// Fill goes through this list, so a kind missing here gets no template. A new kind also needs a
// speed and a head piece in the switches below, or it falls to their defaults.
constexpr ResourceType kKinds[] = {ResourceType::Witch_Deer, ResourceType::Witch_Demon,
                                   ResourceType::Witch_Wizard, ResourceType::Witch_Wolf};

// Authored speeds: the deer runs fastest, the wizard is slow but they all outrun a walking hero a little.
float BaseSpeed(ResourceType kind) {
    switch (kind) {
        case ResourceType::Witch_Deer:
            return 6.0f;
        case ResourceType::Witch_Demon:
            return 5.0f;
        case ResourceType::Witch_Wizard:
            return 4.5f;
        case ResourceType::Witch_Wolf:
            return 5.5f;
        default:
            return 5.0f;
    }
}

// Adds a turn in degrees to a mesh part. Position and turn are relative to the parent, so parts
// hung on the head or an arm follow it when it moves.
engine::Node& Part(engine::Node& parent, const char* name, MeshKind mesh, Color color, glm::vec3 position,
                   glm::vec3 size, glm::vec3 euler = glm::vec3(0.0f)) {
    engine::Node& node = ContentParts::MeshPart(parent, name, mesh, color, position, size);
    node.SetLocalEulerAngles(euler);
    return node;
}

void HeadPiece(engine::Node& head, ResourceType kind) {
    switch (kind) {
        case ResourceType::Witch_Deer:
            for (float side : {-1.0f, 1.0f}) {
                // The side's sign mirrors both place and turn. On the right, -25 degrees about z
                // leans the top outwards; on the left, +25 does the same the other way. The tine's
                // 40 degrees come on top of its antler's, so it leans 65 from upright.
                engine::Node& antler =
                    Part(head, side < 0 ? "AntlerL" : "AntlerR", MeshKind::Cylinder, Palette::WitchDeer,
                         {0.16f * side, 0.32f, 0.0f}, {0.06f, 0.45f, 0.06f}, {0.0f, 0.0f, -25.0f * side});
                Part(antler, "Tine", MeshKind::Cylinder, Palette::WitchDeer, {0.06f * side, 0.08f, 0.0f},
                     {0.05f, 0.22f, 0.05f}, {0.0f, 0.0f, -40.0f * side});
            }
            break;
        case ResourceType::Witch_Demon:
            for (float side : {-1.0f, 1.0f}) {
                Part(head, side < 0 ? "HornL" : "HornR", MeshKind::Cone, Palette::FireCore,
                     {0.17f * side, 0.26f, 0.02f}, {0.1f, 0.28f, 0.1f}, {0.0f, 0.0f, -20.0f * side});
            }
            break;
        // The braces give the hat's variable its own scope; without them the jump to a later case
        // would pass over its initialization, which C++ does not allow.
        case ResourceType::Witch_Wizard: {
            Part(head, "Brim", MeshKind::Cylinder, Palette::WitchHat, {0.0f, 0.2f, 0.0f},
                 {0.7f, 0.04f, 0.7f});
            // The face looks along positive z, so -8 degrees about x tips the hat's point slightly
            // backwards.
            engine::Node& hat = Part(head, "Hat", MeshKind::Cone, Palette::WitchWizard, {0.0f, 0.5f, -0.03f},
                                     {0.42f, 0.6f, 0.42f}, {-8.0f, 0.0f, 0.0f});
            // Unlit, so the star keeps its full colour whatever the light on the hat.
            Part(hat, "Star", MeshKind::Sphere, Palette::Accent, {0.0f, 0.0f, 0.16f}, {0.09f, 0.09f, 0.04f})
                .GetComponent<engine::MeshRenderer>()
                ->lit = false;
            break;
        }
        case ResourceType::Witch_Wolf:
            for (float side : {-1.0f, 1.0f}) {
                Part(head, side < 0 ? "EarL" : "EarR", MeshKind::Cone, Palette::WitchWolf,
                     {0.14f * side, 0.26f, -0.02f}, {0.12f, 0.22f, 0.08f});
            }
            Part(head, "Snout", MeshKind::Box, Palette::WitchWolf, {0.0f, -0.04f, 0.24f},
                 {0.18f, 0.14f, 0.22f});
            Part(head, "Nose", MeshKind::Sphere, Palette::Outline, {0.0f, -0.01f, 0.36f},
                 {0.07f, 0.07f, 0.07f});
            break;
        // Other kinds keep a bare head.
        default:
            break;
    }
}

// A small world-space canvas floating at `height`; canvas units are centimetres.
engine::Node& FloatingCanvas(engine::Node& root, const char* name, float height, glm::vec2 size) {
    engine::Node& node = root.CreateChild(name);
    node.SetLocalPosition({0.0f, height, 0.0f});
    // At a scale of 0.01, the health bar's 110 by 16 units come out as 1.1 by 0.16 in the world,
    // and the state badge's 60 as 0.6.
    node.SetLocalScale(glm::vec3(0.01f));
    auto& canvas = node.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas.referenceResolution = size;
    return node;
}

// Builds the bar over the head: a background across the whole canvas, a fill inside it, and a
// slider that drives the fill. The returned component is kept by the witch's stats.
HealthBar& BuildHealthBar(engine::Node& root, DependencyContainer& registry) {
    engine::Node& bar = FloatingCanvas(root, "HealthBar", 2.35f, {110.0f, 16.0f});
    engine::Node& back = bar.CreateChild("Background");
    ContentParts::AddRect(back, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    ContentParts::AddImage(back, Palette::BarBack, engine::BuiltInSprites::kRounded);
    engine::Node& fillNode = back.CreateChild("Fill");
    // With anchors stretched to the parent, the size is a difference: -4 makes the fill 106 by 12
    // in a background of 110 by 16, a rim of 2 on each side.
    auto& fillRect = ContentParts::AddRect(fillNode, {0, 0}, {1, 1}, {0, 0}, {-4, -4});
    engine::Image& fill = ContentParts::AddImage(fillNode, Palette::Health, engine::BuiltInSprites::kRounded);
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.fillRect = &fillRect;
    // The maximum goes first, so that the value of 3 is within the range when it is set and the
    // bar starts full.
    slider.SetMaxValue(3.0f);
    slider.SetValue(3.0f);

    auto& healthBar = bar.AddComponent<HealthBar>();
    healthBar.dependencyContainerSO = &registry;
    // The stops run from empty to full. The fill image was made in the colour of the last stop,
    // which suits the full bar it starts with.
    healthBar.healthGradient =
        ColorGradient({{0.0f, Palette::Warning}, {0.5f, Palette::FireYellow}, {1.0f, Palette::Health}});
    healthBar.healthSlider = &slider;
    healthBar.healthSliderFill = &fill;
    return healthBar;
}

// Builds the round badge with its mark: a shadow disc of 44, moved by (3, -4), under a face of 40.
// The pieces sit in a container of their own, apart from the component on the badge node, so
// hiding the container does not switch the component off.
WitcherStateBar& BuildStateBar(engine::Node& root, DependencyContainer& registry) {
    engine::Node& badge = FloatingCanvas(root, "StateBar", 2.85f, {60.0f, 60.0f});
    engine::Node& containerNode = badge.CreateChild("Container");
    auto& container = ContentParts::AddRect(containerNode, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    engine::Node& shadowNode = containerNode.CreateChild("Shadow");
    ContentParts::AddRect(shadowNode, {0.5f, 0.5f}, {0.5f, 0.5f}, {3, -4}, {44, 44});
    // This one preset colours both images at the start and is also listed below, so the first look
    // and the stored warning colours cannot drift apart.
    const PresetColor warning{StateBarType::Warrning, Palette::FireYellow,
                              Palette::FireOrange.WithAlpha(0.8f)};
    engine::Image& shadow =
        ContentParts::AddImage(shadowNode, warning.ShadowColor, engine::BuiltInSprites::kCircle);
    engine::Node& faceNode = containerNode.CreateChild("Face");
    ContentParts::AddRect(faceNode, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    engine::Image& face =
        ContentParts::AddImage(faceNode, warning.FaceColor, engine::BuiltInSprites::kCircle);
    engine::Node& markNode = faceNode.CreateChild("Mark");
    ContentParts::AddRect(markNode, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {8, 22});
    ContentParts::AddImage(markNode, Palette::Outline, engine::BuiltInSprites::kRounded);

    auto& bar = badge.AddComponent<WitcherStateBar>();
    bar.dependencyContainerSO = &registry;
    bar.presetColors = {
        {StateBarType::Good, Palette::Positive, Palette::GrassDark.WithAlpha(0.8f)},
        warning,
        {StateBarType::Dangerous, Palette::Warning, Palette::FireRed.WithAlpha(0.8f)},
    };
    bar.container = &container;
    bar.stateImage = &face;
    bar.stateImageShadow = &shadow;
    // Hidden in the warning colours: the first warning shows without a colour change.
    bar.SetState(false, StateBarType::Warrning);
    return bar;
}

// The bottle hangs on the root at height 1.0 and not on the hand; the throw control and the hand's
// node are handed to the witch separately.
engine::Node& BuildThrowObject(engine::Node& root) {
    // A little potion bottle.
    engine::Node& bottle = Part(root, "ThrowObject", MeshKind::Sphere, Palette::Positive, {0.0f, 1.0f, 0.0f},
                                {0.28f, 0.28f, 0.28f});
    Part(bottle, "Neck", MeshKind::Cylinder, Palette::Wood, {0.0f, 0.17f, 0.0f}, {0.1f, 0.12f, 0.1f});
    return bottle;
}

// Turns a root node into a complete hunting witch. The order follows the pointers: the model comes
// before the hand lookup, and bars, thrower and detector before the witch component that collects
// them.
void BuildHuntingWitch(engine::Node& root, ResourceType kind, GameAssets& assets) {
    DependencyContainer& registry = assets.dependencyContainer;
    root.SetTag(Tags::Witch);

    auto& capsule = root.AddComponent<engine::CapsuleCollider>();
    // The collider is a trigger: it reports overlaps and does not push bodies away. Its centre is
    // at half its height, which puts the lower end on the ground.
    capsule.SetTrigger(true);
    capsule.SetRadius(WitchContent::kColliderRadius);
    capsule.SetHeight(WitchContent::kColliderHeight);
    capsule.SetCenter({0.0f, WitchContent::kColliderHeight * 0.5f, 0.0f});
    auto& agent = root.AddComponent<engine::NavAgent>();
    agent.radius = WitchContent::kAgentRadius;
    agent.height = WitchContent::kColliderHeight;
    // The agent and the witch's baseSpeed below both take BaseSpeed(kind), so the agent starts at
    // the speed the witch counts as its base.
    agent.speed = BaseSpeed(kind);
    agent.acceleration = 40.0f;
    // Parked witches neither collide nor look for a mesh; preparing one switches both on.
    capsule.SetEnabled(false);
    agent.SetEnabled(false);
    root.AddComponent<engine::BlobShadow>().radius = 0.55f;

    WitchContent::BuildModel(root, kind);
    // BuildModel puts this node at Body/ArmR/Hand, so the call must come first, and the lookup
    // relies on Find searching below the direct children. Give no other part this name.
    engine::Node* hand = root.Find("Hand");
    engine::Node& throwObject = BuildThrowObject(root);

    auto& animator = root.AddComponent<engine::Animator>();
    // The parameters are declared before the poser and the controller get the animator, so neither
    // is handed one that lacks them.
    WitchAnimationController::DeclareParameters(animator);
    root.AddComponent<engine::ModelPoser>().animator = &animator;
    auto& animation = root.AddComponent<WitchAnimationController>();
    animation.animator = &animator;

    HealthBar& healthBar = BuildHealthBar(root, registry);
    auto& stats = root.AddComponent<PlayerStats>();
    stats.gameStorageSO = &assets.gameStorage;
    stats.healthBar = &healthBar;

    // The half turn about x makes the cone point down. It is 0.6 tall around 3.5, so its tip is at
    // 3.2, just over the badge that is centred at 2.85 and reaches 3.15.
    engine::Node& arrow = Part(root, "TutorialArrow", MeshKind::Cone, Palette::Accent, {0.0f, 3.5f, 0.0f},
                               {0.45f, 0.6f, 0.45f}, {180.0f, 0.0f, 0.0f});
    arrow.GetComponent<engine::MeshRenderer>()->lit = false;
    arrow.SetActive(false);

    WitcherStateBar& stateBar = BuildStateBar(root, registry);
    auto& throwControl = root.AddComponent<ThrowObjectControl>();
    throwControl.throwObject = &throwObject;
    auto& detector = root.AddComponent<HeroDetector>();
    detector.dependencyContainerSO = &registry;
    detector.witcherStateBar = &stateBar;
    auto& target = root.AddComponent<Target>();
    target.dependencyContainerSO = &registry;

    auto& witch = root.AddComponent<Witch>();
    witch.dependencyContainerSO = &registry;
    witch.resourcesStorageSO = &assets.resourcesStorage;
    witch.playerStorageSO = &assets.playerStorage;
    witch.gameStorageSO = &assets.gameStorage;
    witch.resourceType = kind;
    witch.baseSpeed = BaseSpeed(kind);
    witch.agent = &agent;
    witch.capsuleCollider = &capsule;
    witch.offscreenTarget = &target;
    witch.tutorialArrow = &arrow;
    witch.handTransform = hand;
    witch.throwObjectControl = &throwControl;
    witch.heroDetector = &detector;
    witch.witchAnimationController = &animation;
    witch.playerStats = &stats;
    // Detector and witch point at each other. The detector is made first, so its link back can
    // only be set once the witch exists.
    detector.parentWitch = &witch;
}

// The hub form has the model, the agent and the animation, but no collider, health, detector or
// thrower. Unlike the hunting form, its agent is not switched off here.
void BuildHubWitch(engine::Node& root, ResourceType kind, DependencyContainer& registry) {
    auto& agent = root.AddComponent<engine::NavAgent>();
    agent.radius = WitchContent::kHubAgentRadius;
    agent.height = WitchContent::kColliderHeight;
    // One walking speed for every kind; BaseSpeed applies to hunting witches only.
    agent.speed = 3.0f;
    root.AddComponent<engine::BlobShadow>().radius = 0.55f;
    WitchContent::BuildModel(root, kind);
    auto& animator = root.AddComponent<engine::Animator>();
    WitchAnimationController::DeclareParameters(animator);
    root.AddComponent<engine::ModelPoser>().animator = &animator;
    auto& animation = root.AddComponent<WitchAnimationController>();
    animation.animator = &animator;
    auto& witch = root.AddComponent<WitchInHub>();
    witch.DependencyContainerSO = &registry;
    witch.ResourceType = kind;
    witch.agent = &agent;
    witch.WitchAnimationController = &animation;
}

}  // namespace

// Builds the model shared by both forms: the robe cone is the trunk, and head, belt and arms hang
// on it, so moving the body moves the whole figure. Offsets are written as if a parent's size did
// not scale its children: 0.65 + 0.85 puts the head's centre 1.5 above the root.
void WitchContent::BuildModel(engine::Node& parent, ResourceType kind) {
    const Color robe = Palette::ForResource(kind);
    engine::Node& body =
        Part(parent, "Body", MeshKind::Cone, robe, {0.0f, 0.65f, 0.0f}, {0.85f, 1.3f, 0.85f});
    Part(body, "Belt", MeshKind::Cylinder, Palette::WitchHat, {0.0f, 0.05f, 0.0f}, {0.5f, 0.08f, 0.5f});
    engine::Node& head =
        Part(body, "Head", MeshKind::Sphere, Palette::WitchSkin, {0.0f, 0.85f, 0.0f}, {0.48f, 0.48f, 0.48f});
    Part(head, "Eyes", MeshKind::Box, Palette::Outline, {0.0f, 0.04f, 0.22f}, {0.24f, 0.05f, 0.04f});
    HeadPiece(head, kind);
    for (float side : {-1.0f, 1.0f}) {
        // The turn of 12 degrees times the side tips the arm's upper end inwards and its lower end
        // outwards, so both arms stand off the robe.
        engine::Node& arm =
            Part(body, side < 0 ? "ArmL" : "ArmR", MeshKind::Capsule, robe, {0.34f * side, 0.3f, 0.0f},
                 {0.16f, 0.6f, 0.16f}, {0.0f, 0.0f, 12.0f * side});
        // The right arm alone gets a hand, an empty node at the arm's lower end.
        if (side > 0) {
            engine::Node& hand = arm.CreateChild("Hand");
            hand.SetLocalPosition({0.0f, -0.32f, 0.05f});
        }
    }
}

void WitchContent::Fill(WitchesStorage& storage, GameAssets& assets) {
    // Both lists are emptied first, so filling the same storage again does not double its entries.
    storage.witches.clear();
    storage.witchsInHub.clear();
    for (ResourceType kind : kKinds) {
        // Only the recipe is stored; nothing is built here. The kind is copied because the loop
        // variable is gone by the time of the call, while the assets are held by reference and
        // must outlive the storage's templates.
        storage.witches.push_back(
            {kind, [kind, &assets](engine::Node& root) { BuildHuntingWitch(root, kind, assets); }});
        storage.witchsInHub.push_back({kind, [kind, &assets](engine::Node& root) {
                                           BuildHubWitch(root, kind, assets.dependencyContainer);
                                       }});
    }
}
