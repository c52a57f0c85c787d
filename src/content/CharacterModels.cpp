#include "content/CharacterModels.h"

#include <string>

#include "content/Palette.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelPoser.h"
#include "engine/scene/Node.h"

namespace {

using engine::Color;
using engine::MeshKind;
using engine::Node;

Node& Part(Node& parent, const char* name, MeshKind mesh, const Color& color, glm::vec3 position,
           glm::vec3 size, glm::vec3 rotation = glm::vec3(0.0f)) {
    Node& node = parent.CreateChild(name);
    node.SetLocalPosition(position);
    auto& look = node.AddComponent<engine::MeshRenderer>();
    look.mesh = mesh;
    look.color = color;
    look.size = size;
    look.rotation = rotation;
    return node;
}

// An arm hangs from its shoulder pivot, so the poser swings it from there.
void Arm(Node& body, const char* name, float side, const Color& sleeve, const Color& hand) {
    Node& shoulder = body.CreateChild(name);
    shoulder.SetLocalPosition({0.4f * side, 0.28f, 0.0f});
    Part(shoulder, "Sleeve", MeshKind::Capsule, sleeve, {0.0f, -0.25f, 0.0f}, {0.36f, 0.6f, 0.36f});
    Part(shoulder, "Hand", MeshKind::Sphere, hand, {0.0f, -0.52f, 0.0f}, glm::vec3(0.17f));
}

void Eyes(Node& head, float forward) {
    for (float side : {-1.0f, 1.0f}) {
        Part(head, "Eye", MeshKind::Sphere, Palette::Outline, {0.1f * side, 0.04f, forward},
             glm::vec3(0.08f));
    }
}

}  // namespace

engine::ModelPoser& CharacterModels::Hero(Node& root) {
    for (float side : {-1.0f, 1.0f}) {
        Part(root, "Boot", MeshKind::Cylinder, Palette::WoodDark, {0.15f * side, 0.15f, 0.0f},
             {0.22f, 0.3f, 0.26f});
    }
    Node& body =
        Part(root, "Body", MeshKind::Capsule, Palette::HeroCoat, {0.0f, 0.72f, 0.0f}, {0.72f, 1.1f, 0.62f});
    Part(body, "Belt", MeshKind::Torus, Palette::HeroTrim, {0.0f, -0.12f, 0.0f}, {0.62f, 0.5f, 0.54f});
    Node& head = Part(body, "Head", MeshKind::Sphere, Palette::Skin, {0.0f, 0.66f, 0.0f}, glm::vec3(0.52f));
    Part(head, "Cap", MeshKind::Sphere, Palette::HeroTrim, {0.0f, 0.12f, -0.02f}, {0.56f, 0.34f, 0.56f});
    Part(head, "Peak", MeshKind::Cylinder, Palette::HeroTrim, {0.0f, 0.1f, 0.22f}, {0.36f, 0.05f, 0.2f});
    Eyes(head, 0.23f);
    Arm(body, "ArmL", -1.0f, Palette::HeroCoat, Palette::Skin);
    Arm(body, "ArmR", 1.0f, Palette::HeroCoat, Palette::Skin);
    return root.AddComponent<engine::ModelPoser>();
}

engine::ModelPoser& CharacterModels::Witch(Node& root, ResourceType kind) {
    Color robe = Palette::WitchWizard;
    Color skin = Palette::WitchSkin;
    if (kind == ResourceType::Witch_Deer) robe = Palette::WitchDeer;
    if (kind == ResourceType::Witch_Demon) {
        robe = Color::Hex(0x7A1F2B);
        skin = Palette::WitchDemon;
    }
    if (kind == ResourceType::Witch_Wolf) {
        robe = Color::Hex(0x4B5563);
        skin = Palette::WitchWolf;
    }
    Node& body = Part(root, "Body", MeshKind::Cone, robe, {0.0f, 0.6f, 0.0f}, {0.95f, 1.2f, 0.95f});
    Node& head = Part(body, "Head", MeshKind::Sphere, skin, {0.0f, 0.72f, 0.0f}, glm::vec3(0.55f));
    Eyes(head, 0.24f);
    switch (kind) {
        case ResourceType::Witch_Deer: {
            const Color antler = Color::Hex(0xE9D6B0);
            for (float side : {-1.0f, 1.0f}) {
                Node& beam = Part(head, "Antler", MeshKind::Cylinder, antler, {0.16f * side, 0.4f, 0.0f},
                                  {0.07f, 0.5f, 0.07f}, {0.0f, 0.0f, -28.0f * side});
                Part(beam, "Tine", MeshKind::Cylinder, antler, {0.1f * side, 0.08f, 0.0f},
                     {0.06f, 0.3f, 0.06f}, {0.0f, 0.0f, -70.0f * side});
                Part(head, "Ear", MeshKind::Sphere, skin, {0.3f * side, 0.12f, 0.0f}, {0.22f, 0.1f, 0.12f});
            }
            Part(head, "Nose", MeshKind::Sphere, Palette::Outline, {0.0f, -0.05f, 0.27f}, glm::vec3(0.09f));
            break;
        }
        case ResourceType::Witch_Demon:
            for (float side : {-1.0f, 1.0f}) {
                Part(head, "Horn", MeshKind::Cone, Color::Hex(0xF3E6D0), {0.17f * side, 0.33f, 0.0f},
                     {0.14f, 0.36f, 0.14f}, {0.0f, 0.0f, -22.0f * side});
            }
            Part(body, "Tail", MeshKind::Cone, Palette::WitchDemon, {0.0f, -0.4f, -0.5f},
                 {0.12f, 0.5f, 0.12f}, {-110.0f, 0.0f, 0.0f});
            break;
        case ResourceType::Witch_Wolf:
            for (float side : {-1.0f, 1.0f}) {
                Part(head, "Ear", MeshKind::Cone, skin, {0.17f * side, 0.33f, 0.0f}, {0.18f, 0.32f, 0.1f},
                     {0.0f, 0.0f, -12.0f * side});
            }
            Part(head, "Snout", MeshKind::Box, Color::Hex(0xD7DDE4), {0.0f, -0.08f, 0.26f},
                 {0.22f, 0.16f, 0.24f});
            Part(head, "Nose", MeshKind::Sphere, Palette::Outline, {0.0f, -0.02f, 0.39f}, glm::vec3(0.08f));
            break;
        default: {
            Part(head, "Brim", MeshKind::Cylinder, Palette::WitchWizard, {0.0f, 0.2f, 0.0f},
                 {0.9f, 0.05f, 0.9f});
            Node& hat = Part(head, "Hat", MeshKind::Cone, Palette::WitchWizard, {0.0f, 0.55f, -0.04f},
                             {0.5f, 0.75f, 0.5f}, {-10.0f, 0.0f, 0.0f});
            Part(hat, "Star", MeshKind::Sphere, Palette::Accent, {0.0f, 0.05f, 0.17f}, glm::vec3(0.12f))
                .GetComponent<engine::MeshRenderer>()
                ->lit = false;
            Part(head, "Nose", MeshKind::Cone, Color::Hex(0x7DBB5E), {0.0f, -0.04f, 0.3f},
                 {0.09f, 0.2f, 0.09f}, {90.0f, 0.0f, 0.0f});
            break;
        }
    }
    Arm(body, "ArmL", -1.0f, robe, skin);
    Arm(body, "ArmR", 1.0f, robe, skin);
    return root.AddComponent<engine::ModelPoser>();
}
