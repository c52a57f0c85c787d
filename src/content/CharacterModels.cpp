/*
 * Builds the game's figures out of simple meshes. The public builders hang parts under a root node
 * through Part, Arm and Eyes, with the upper figure grouped under a Body node, and add a
 * ModelPoser to the root once the parts are in place. Guard and FireStaff share the Worker builder
 * and differ in colours; Witch varies with the resource kind, and Visitor with sex and a variant
 * number. Positions are relative to the parent part, and z points to the figure's front.
 */
#include "content/CharacterModels.h"

#include <string>

#include "content/Palette.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelPoser.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"

namespace {

using engine::Color;
using engine::MeshKind;
using engine::Node;

// Size and rotation go to the renderer, not to the node. Parts hung on this one are therefore
// neither scaled nor turned by them, and their positions stay in plain units along the parent's
// unturned axes.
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

// The distance is measured from the head's centre. Callers pass a little less than half the head's
// size, such as 0.24 for a head of 0.55, so that the eyes sit at the surface and show.
void Eyes(Node& head, float forward) {
    for (float side : {-1.0f, 1.0f}) {
        Part(head, "Eye", MeshKind::Sphere, Palette::Outline, {0.1f * side, 0.04f, forward},
             glm::vec3(0.08f));
    }
}

// Where an arm hangs and how stout it is.
struct ArmShape {
    // Distance from the body's middle line; Arm multiplies it by the side, so it stays positive
    // for both arms.
    float shoulderX = 0.4f;
    float shoulderY = 0.28f;
    // Width and depth of the sleeve; its length is fixed in Arm.
    float thickness = 0.36f;
    float hand = 0.17f;
};

// An arm hangs from its shoulder pivot, so the poser swings it from there.
Node& Arm(Node& body, const char* name, float side, const Color& sleeve, const Color& hand,
          const ArmShape& shape = {}) {
    // The side is -1 for the left arm and 1 for the right. The pivot has no mesh of its own;
    // sleeve and hand hang below it and turn with it.
    Node& shoulder = body.CreateChild(name);
    shoulder.SetLocalPosition({shape.shoulderX * side, shape.shoulderY, 0.0f});
    Part(shoulder, "Sleeve", MeshKind::Capsule, sleeve, {0.0f, -0.25f, 0.0f},
         {shape.thickness, 0.6f, shape.thickness});
    Part(shoulder, "Hand", MeshKind::Sphere, hand, {0.0f, -0.52f, 0.0f}, glm::vec3(shape.hand));
    return shoulder;
}

// A torch held in the fist of a hanging arm. It points along the arm's forward axis, which is up
// once the poser lifts the arm for "FireInHand".
void HandFlame(Node& arm) {
    Node& torch = arm.CreateChild("HandFlame");
    torch.SetLocalPosition({0.0f, -0.54f, 0.0f});
    // Turned by 90 degrees about x, the handle's length lies along the arm's forward axis; the
    // wrap and the flame follow further out on that axis, at 0.36 and 0.5.
    Part(torch, "Handle", MeshKind::Cylinder, Palette::Wood, {0.0f, 0.0f, 0.12f}, {0.09f, 0.55f, 0.09f},
         {90.0f, 0.0f, 0.0f});
    Part(torch, "Wrap", MeshKind::Cylinder, Palette::Iron, {0.0f, 0.0f, 0.36f}, {0.14f, 0.1f, 0.14f},
         {90.0f, 0.0f, 0.0f});
    Node& flame =
        Part(torch, "Flame", MeshKind::Sphere, Palette::FireYellow, {0.0f, 0.0f, 0.5f}, glm::vec3(0.2f));
    // Unlit, so the scene's lighting does not darken the flame.
    flame.GetComponent<engine::MeshRenderer>()->lit = false;
    // Flames rise from the tip whichever way the arm points, and trail behind a walking worker.
    auto& fire = flame.AddComponent<engine::ParticleSystem>();
    fire.loop = true;
    fire.playOnAwake = true;
    // At 30 particles a second living at most 0.5 seconds, about 15 exist at once, so the cap of
    // 24 does not thin out the flame.
    fire.maxParticles = 24;
    fire.rateOverTime = 30.0f;
    fire.shape = engine::ParticleSystem::Shape::Sphere;
    fire.shapeRadius = 0.06f;
    fire.startSpeed = {0.1f, 0.4f};
    fire.startLifetime = {0.3f, 0.5f};
    fire.startSize = {0.22f, 0.34f};
    fire.startColor = Palette::FireYellow;
    fire.startColorAlt = Palette::FireOrange;
    // Negative gravity drives the particles upwards.
    fire.gravity = -5.0f;
    fire.sizeEnd = 0.3f;
    fire.endColor = Palette::FireRed.WithAlpha(0.0f);
    flame.AddComponent<engine::ParticleRenderer>().shape = engine::ParticleRenderer::Shape::Flame;
    // Built inactive, so the handle, flame and particles stay hidden until this node is switched
    // on.
    torch.SetActive(false);
}

// A broad hub worker: thick legs and boots, a tabard over the shirt, a leather belt, an iron kettle
// hat and a moustache, so it never reads as the hero or a witch.
engine::ModelPoser& Worker(Node& root, const Color& tabard, const Color& shirt) {
    // Legs and boots hang on the root, while belt, head and arms hang on the body. Moving the body
    // carries the upper figure and leaves the feet where they are.
    for (float side : {-1.0f, 1.0f}) {
        Part(root, "Leg", MeshKind::Cylinder, Palette::Trousers, {0.17f * side, 0.3f, 0.0f},
             {0.26f, 0.5f, 0.28f});
        Part(root, "Boot", MeshKind::Box, Palette::WoodDark, {0.17f * side, 0.08f, 0.04f},
             {0.28f, 0.16f, 0.38f});
    }
    Node& body = Part(root, "Body", MeshKind::Capsule, shirt, {0.0f, 0.98f, 0.0f}, {1.12f, 1.05f, 0.9f});
    Part(body, "Tabard", MeshKind::Box, tabard, {0.0f, -0.04f, 0.19f}, {0.42f, 0.78f, 0.1f});
    Part(body, "TabardBack", MeshKind::Box, tabard, {0.0f, -0.04f, -0.19f}, {0.42f, 0.78f, 0.1f});
    Part(body, "Belt", MeshKind::Torus, Palette::Leather, {0.0f, -0.2f, 0.0f}, {0.64f, 0.5f, 0.56f});
    Part(body, "Buckle", MeshKind::Box, Palette::HeroTrim, {0.0f, -0.2f, 0.27f}, {0.12f, 0.1f, 0.04f});
    // Heights add up along the hierarchy: 0.7 above a body centred at 0.98 puts the head's centre
    // at 1.68.
    Node& head = Part(body, "Head", MeshKind::Sphere, Palette::Skin, {0.0f, 0.7f, 0.0f}, glm::vec3(0.5f));
    Part(head, "Hat", MeshKind::Sphere, Palette::Iron, {0.0f, 0.13f, 0.0f}, {0.56f, 0.38f, 0.56f});
    Part(head, "Brim", MeshKind::Cylinder, Palette::Iron, {0.0f, 0.1f, 0.0f}, {0.84f, 0.05f, 0.84f});
    Part(head, "Moustache", MeshKind::Box, Palette::Moustache, {0.0f, -0.09f, 0.23f}, {0.26f, 0.07f, 0.07f});
    Eyes(head, 0.23f);
    // In field order: shoulder distance, shoulder height, sleeve thickness and hand size. The
    // sleeves are 0.5 thick instead of the default 0.36 to suit the broad body.
    const ArmShape stout{0.38f, 0.32f, 0.5f, 0.21f};
    for (float side : {-1.0f, 1.0f}) {
        Node& arm = Arm(body, side < 0 ? "ArmL" : "ArmR", side, shirt, Palette::Skin, stout);
        Part(arm, "Pauldron", MeshKind::Sphere, Palette::Leather, {0.0f, 0.02f, 0.0f}, {0.32f, 0.24f, 0.32f});
        // Only the right arm gets a torch.
        if (side > 0) HandFlame(arm);
    }
    return root.AddComponent<engine::ModelPoser>();
}

// Maps any variant number into the range from 0 to kVisitorVariants - 1. The remainder of a
// negative number is negative or zero in C++, so the count is added and the remainder taken again:
// with a count of 6, -1 becomes 5 and 7 becomes 1.
int Wrapped(int variant) {
    return (variant % CharacterModels::kVisitorVariants + CharacterModels::kVisitorVariants) %
           CharacterModels::kVisitorVariants;
}

}  // namespace

// Uses the default arm shape, and like the workers keeps the boots on the root and everything else
// on the body.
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

// Robe and skin are chosen first because body, head and arms share them; the switch then adds what
// sets the kinds apart. A kind not named here gets the wizard's colours, hat and nose, so a new
// kind needs both a colour choice and a case of its own.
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
    // The robe takes the place of legs: no witch gets legs or boots.
    Node& body = Part(root, "Body", MeshKind::Cone, robe, {0.0f, 0.6f, 0.0f}, {0.95f, 1.2f, 0.95f});
    Node& head = Part(body, "Head", MeshKind::Sphere, skin, {0.0f, 0.72f, 0.0f}, glm::vec3(0.55f));
    Eyes(head, 0.24f);
    switch (kind) {
        case ResourceType::Witch_Deer: {
            const Color antler = Color::Hex(0xE9D6B0);
            for (float side : {-1.0f, 1.0f}) {
                // Multiplying both offset and angle by the side mirrors the antlers. The tilt
                // belongs to the beam's mesh alone, so the tine has its own angle and an offset
                // along the head's axes.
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
        // The wizard look, which also serves kinds without a case of their own.
        default: {
            Part(head, "Brim", MeshKind::Cylinder, Palette::WitchWizard, {0.0f, 0.2f, 0.0f},
                 {0.9f, 0.05f, 0.9f});
            Node& hat = Part(head, "Hat", MeshKind::Cone, Palette::WitchWizard, {0.0f, 0.55f, -0.04f},
                             {0.5f, 0.75f, 0.5f}, {-10.0f, 0.0f, 0.0f});
            // The star hangs on the hat's node, so its offset counts from the hat's centre and not
            // from the head's.
            Part(hat, "Star", MeshKind::Sphere, Palette::Accent, {0.0f, 0.05f, 0.17f}, glm::vec3(0.12f))
                .GetComponent<engine::MeshRenderer>()
                ->lit = false;
            Part(head, "Nose", MeshKind::Cone, Color::Hex(0x7DBB5E), {0.0f, -0.04f, 0.3f},
                 {0.09f, 0.2f, 0.09f}, {90.0f, 0.0f, 0.0f});
            break;
        }
    }
    // The same robe and skin as the rest of the figure, so the sleeves match whatever kind was
    // chosen above.
    Arm(body, "ArmL", -1.0f, robe, skin);
    Arm(body, "ArmR", 1.0f, robe, skin);
    return root.AddComponent<engine::ModelPoser>();
}

// Since Worker builds the torch for both kinds of worker, a guard carries the hidden one too.
engine::ModelPoser& CharacterModels::Guard(Node& root) {
    return Worker(root, Palette::GuardTabard, Palette::GuardShirt);
}

engine::ModelPoser& CharacterModels::FireStaff(Node& root) {
    return Worker(root, Palette::FireStaffTabard, Palette::FireStaffShirt);
}

CharacterModels::VisitorLook CharacterModels::Visitor(Node& root, bool woman, int variant) {
    // From here on the variant is a valid index for the clothes, provided that palette has at
    // least kVisitorVariants entries.
    const int v = Wrapped(variant);
    const Color clothes = Palette::VisitorClothes[v];
    // The skin changes with every second variant: 0 and 1 take the first tone, 2 and 3 the second,
    // 4 and 5 the third.
    const Color skin = Palette::VisitorSkin[(v / 2) % 3];
    // The shift of 2 gives a woman and a man of the same variant different hair: for variant 4 she
    // gets entry 6 % 5 = 1 and he gets entry 4.
    const Color hair = Palette::VisitorHair[(v + (woman ? 2 : 0)) % 5];
    // Remembers how many children the root already had, so that the collection at the end covers
    // only the parts added here.
    const std::size_t first = root.ChildCount();
    // A pointer because each branch builds its own body; both set it before the head is attached.
    Node* body = nullptr;
    if (woman) {
        for (float side : {-1.0f, 1.0f}) {
            Part(root, "Shoe", MeshKind::Sphere, Palette::Outline, {0.1f * side, 0.05f, 0.06f},
                 {0.16f, 0.1f, 0.24f});
        }
        body = &Part(root, "Body", MeshKind::Capsule, clothes, {0.0f, 1.0f, 0.0f}, {0.72f, 0.9f, 0.6f});
        Part(*body, "Skirt", MeshKind::Cone, clothes, {0.0f, -0.45f, 0.0f}, {0.95f, 0.9f, 0.95f});
        // Counted from the body's centre at height 1.0, the hem lies at 0.18, just above the
        // shoes, so no legs are built under the skirt.
        Part(*body, "Hem", MeshKind::Torus, Color::White(), {0.0f, -0.82f, 0.0f}, {0.84f, 0.3f, 0.84f});
    } else {
        const Color trousers = Palette::VisitorTrousers[v % 3];
        for (float side : {-1.0f, 1.0f}) {
            Part(root, "Leg", MeshKind::Cylinder, trousers, {0.12f * side, 0.27f, 0.0f}, {0.2f, 0.5f, 0.22f});
            Part(root, "Shoe", MeshKind::Box, Palette::Outline, {0.12f * side, 0.05f, 0.04f},
                 {0.2f, 0.1f, 0.3f});
        }
        body = &Part(root, "Body", MeshKind::Capsule, clothes, {0.0f, 0.95f, 0.0f}, {0.8f, 1.0f, 0.66f});
        Part(*body, "Belt", MeshKind::Torus, Palette::Leather, {0.0f, -0.2f, 0.0f}, {0.46f, 0.4f, 0.4f});
    }
    Node& head = Part(*body, "Head", MeshKind::Sphere, skin, {0.0f, 0.68f, 0.0f}, glm::vec3(0.48f));
    Eyes(head, 0.22f);
    if (woman) {
        Part(head, "Hair", MeshKind::Sphere, hair, {0.0f, 0.09f, -0.03f}, {0.54f, 0.42f, 0.54f});
        Part(head, "LongHair", MeshKind::Capsule, hair, {0.0f, -0.24f, -0.15f}, {0.98f, 0.8f, 0.5f});
        Part(head, "Bow", MeshKind::Sphere, clothes, {0.0f, 0.22f, -0.2f}, {0.24f, 0.12f, 0.1f});
    } else {
        // The same index as for the trousers, so a given trouser colour comes with a given hat
        // colour.
        const Color hat = Palette::VisitorHats[v % 3];
        Part(head, "HatBrim", MeshKind::Cylinder, hat, {0.0f, 0.15f, 0.0f}, {0.74f, 0.04f, 0.74f});
        Part(head, "HatCrown", MeshKind::Cylinder, hat, {0.0f, 0.29f, 0.0f}, {0.42f, 0.26f, 0.42f});
        // The band takes the colour of the clothes, as the woman's bow does, to tie the head to
        // the outfit.
        Part(head, "HatBand", MeshKind::Cylinder, clothes, {0.0f, 0.2f, 0.0f}, {0.43f, 0.06f, 0.43f});
    }
    const ArmShape slim{woman ? 0.28f : 0.31f, 0.26f, 0.28f, 0.15f};
    Arm(*body, "ArmL", -1.0f, clothes, skin, slim);
    Arm(*body, "ArmR", 1.0f, clothes, skin, slim);

    VisitorLook look;
    // Runs after the head and arms are attached; a part added to the root later would be missing
    // from the renderers the caller receives.
    for (std::size_t i = first; i < root.ChildCount(); ++i)
        root.Child(i)->GetComponentsInChildren(look.renderers);
    look.poser = &root.AddComponent<engine::ModelPoser>();
    return look;
}
