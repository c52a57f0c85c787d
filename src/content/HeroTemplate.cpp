#include "content/HeroTemplate.h"

#include <string>

#include "core/DependencyContainer.h"
#include "core/Tags.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "hero/AnimationController.h"
#include "hero/FixedJoystick.h"
#include "hero/HeroTools.h"
#include "hero/PlayerController.h"

namespace {

constexpr engine::Color kCloak = engine::Color::Hex(0x3A2F5B);
constexpr engine::Color kSkin = engine::Color::Hex(0xE8B98F);
constexpr engine::Color kIron = engine::Color::Hex(0x8C96A3);
constexpr engine::Color kWood = engine::Color::Hex(0x7A4B2A);
constexpr engine::Color kFlame = engine::Color::Hex(0xFF8A2B);

engine::Node& Part(engine::Node& parent, std::string name, engine::MeshKind mesh, engine::Color color,
                   glm::vec3 position, glm::vec3 size) {
    engine::Node& node = parent.CreateChild(std::move(name));
    node.SetLocalPosition(position);
    auto& renderer = node.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.color = color;
    renderer.size = size;
    return node;
}

// A torch: a handle with a flame on top.
engine::Node& Torch(engine::Node& parent, std::string name, glm::vec3 position, glm::vec3 euler) {
    engine::Node& torch =
        Part(parent, std::move(name), engine::MeshKind::Cylinder, kWood, position, {0.1f, 0.6f, 0.1f});
    torch.SetLocalEulerAngles(euler);
    Part(torch, "Flame", engine::MeshKind::Cone, kFlame, {0, 0.4f, 0}, {0.2f, 0.3f, 0.2f})
        .GetComponent<engine::MeshRenderer>()
        ->lit = false;
    return torch;
}

void Animate(engine::Animator& animator) {
    animator.AddFloat("MoveBlendVertical");
    animator.AddFloat("MoveBlendHorizontal");
    animator.AddTrigger("Attack");
    animator.AddBool("Dizzy");
    animator.AddFloat("Idle_Variant");
    animator.AddTrigger("ThrowObject");
}

engine::UIRect& Rect(engine::Node& node, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
                     glm::vec2 size) {
    auto& rect = node.AddComponent<engine::UIRect>();
    rect.Set(anchorMin, anchorMax, {0.5f, 0.5f}, position, size);
    return rect;
}

engine::Image& Paint(engine::Node& node, engine::Color color, bool raycastTarget) {
    auto& image = node.AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = raycastTarget;
    return image;
}

}  // namespace

PlayerController& HeroTemplate::Build(engine::Node& hero, DependencyContainer& registry,
                                      GameStorage& gameStorage, PlayerStorage& playerStorage) {
    hero.SetTag(Tags::Player);

    auto& mover = hero.AddComponent<engine::CharacterMover>();
    mover.radius = kMoverRadius;
    mover.height = kMoverHeight;
    mover.center = {0.0f, kMoverHeight * 0.5f, 0.0f};
    hero.AddComponent<engine::BlobShadow>().radius = 0.55f;

    engine::Node& body =
        Part(hero, "Body", engine::MeshKind::Capsule, kCloak, {0, 0.75f, 0}, {0.75f, 1.5f, 0.75f});
    Part(body, "Head", engine::MeshKind::Sphere, kSkin, {0, 0.95f, 0.02f}, {0.5f, 0.5f, 0.5f});
    engine::Node& hand = hero.CreateChild("Hand");
    hand.SetLocalPosition({0.35f, 0.9f, 0.3f});
    engine::Node& harpoonGun =
        Part(hand, "HarpoonGun", engine::MeshKind::Cylinder, kIron, {0, 0, 0.2f}, {0.12f, 0.7f, 0.12f});
    harpoonGun.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    engine::Node& handTorch = Torch(hand, "HandTorch", {0, 0.1f, 0.1f}, {20.0f, 0.0f, 0.0f});
    engine::Node& spineTorch = Torch(body, "SpineTorch", {0, 0.2f, -0.42f}, {0.0f, 0.0f, 25.0f});
    spineTorch.SetActive(false);  // shown once the inventory holds a torch
    engine::Node& throwTorch = Torch(hand, "TorchThrowObject", {0, 0.1f, 0.1f}, {0.0f, 0.0f, 0.0f});

    auto& animator = hero.AddComponent<engine::Animator>();
    Animate(animator);
    auto& tools = hero.AddComponent<HeroTools>();
    tools.toolSets = {{HeroToolType::Weapon, &harpoonGun}, {HeroToolType::Torch, &handTorch}};
    auto& animation = hero.AddComponent<AnimationController>();
    animation.animator = &animator;
    animation.heroTools = &tools;

    auto& controller = hero.AddComponent<PlayerController>();
    controller.dependencyContainerSO = &registry;
    controller.gameStorageSO = &gameStorage;
    controller.playerStorageSO = &playerStorage;
    controller.baseSpeed = kBaseSpeed;
    controller.animationController = &animation;
    controller.characterController = &mover;
    controller.spineTorchTransform = &spineTorch;
    controller.torchThrowObject = &throwTorch;
    return controller;
}

FixedJoystick& HeroTemplate::BuildJoystick(engine::Node& joystick, DependencyContainer& registry) {
    // The lower 45 % of the screen takes the thumb; the ring is drawn at the bottom centre.
    Rect(joystick, {0.0f, 0.0f}, {1.0f, 0.45f}, {0, 0}, {0, 0});
    Paint(joystick, engine::Color::Clear(), true);
    engine::Node& ring = joystick.CreateChild("Background");
    auto& background = Rect(ring, {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 330}, {360, 360});
    Paint(ring, engine::Color::Hex(0xFFFFFF, 0.25f), false);
    engine::Node& knob = ring.CreateChild("Handle");
    auto& handle = Rect(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 160});
    Paint(knob, engine::Color::Hex(0xFFFFFF, 0.6f), false);

    auto& stick = joystick.AddComponent<FixedJoystick>();
    stick.dependencyContainerSO = &registry;
    stick.background = &background;
    stick.handle = &handle;
    return stick;
}
