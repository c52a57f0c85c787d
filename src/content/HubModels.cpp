/*
 * Builds the hub's larger props from boxes, cylinders and other stock meshes, with a flat canvas
 * for prices and particles from EffectsContent. Each public function adds children to the node it
 * is given and returns pointers or references to the parts that callers need to reach; the nodes
 * themselves stay in the scene tree. The helpers work in their parent's local space with y up, and
 * nothing is remembered between calls. Functions that take sizes from the caller correct values
 * that do not fit and log a warning.
 */
#include "content/HubModels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

#include "content/ContentParts.h"
#include "content/EffectsContent.h"
#include "content/HubContent.h"
#include "content/Palette.h"
#include "content/ResourceIcons.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::MeshKind;
using engine::Node;

Node& Part(Node& parent, const char* name, MeshKind mesh, const Color& color, glm::vec3 position,
           glm::vec3 size, glm::vec3 euler = glm::vec3(0.0f)) {
    Node& node = ContentParts::MeshPart(parent, name, mesh, color, position, size);
    node.SetLocalEulerAngles(euler);
    return node;
}

// Upright bars evenly spaced between two floor points, leaving both ends free for posts.
void Bars(Node& parent, glm::vec3 from, glm::vec3 to, float height, float spacing) {
    // Rounding to whole gaps spaces the bars evenly: a stretch of 2.0 at 0.34 gives 6 gaps and 5
    // bars, a third of a unit apart. Under one and a half spacings there is a single gap and no
    // bar, and the same holds for two equal points.
    const int gaps = std::max(1, static_cast<int>(std::lround(glm::length(to - from) / spacing)));
    for (int i = 1; i < gaps; ++i) {
        const glm::vec3 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(gaps));
        Part(parent, "Bar", MeshKind::Cylinder, Palette::Iron, at + glm::vec3(0.0f, height * 0.5f, 0.0f),
             {0.07f, height, 0.07f});
    }
}

// A beam between two points at the same height, lying along x or z.
void Beam(Node& parent, const char* name, const Color& color, glm::vec3 from, glm::vec3 to, float thickness) {
    // The axis on which the points agree falls back to the thickness. Points that differ in both x
    // and z would give one wide box over the whole rectangle, not a slanting beam.
    const glm::vec3 size{std::max(std::abs(to.x - from.x), thickness), thickness,
                         std::max(std::abs(to.z - from.z), thickness)};
    Part(parent, name, MeshKind::Box, color, (from + to) * 0.5f, size);
}

// One log leaning in towards the stake from `angle` degrees round it.
void LeaningLog(Node& parent, float angle, float radius, float base, float length, float lean) {
    const float a = glm::radians(angle);
    const glm::vec3 foot{std::sin(a) * radius, base, std::cos(a) * radius};
    // Unit vector from the foot to the top, tilted inwards by lean; the Euler angles below must
    // describe the same tilt. The mesh is placed by its centre, hence the half length. Pillar's
    // logs, 0.75 long at radius 0.72 and leaning 38 degrees, end about 0.26 from the middle and
    // 0.59 above their base.
    const glm::vec3 axis{-std::sin(a) * std::sin(glm::radians(lean)), std::cos(glm::radians(lean)),
                         -std::cos(a) * std::sin(glm::radians(lean))};
    Part(parent, "Log", MeshKind::Cylinder, angle < 180.0f ? Palette::Wood : Palette::WoodDark,
         foot + axis * (length * 0.5f), {0.17f, length, 0.17f}, {-lean, angle, 0.0f});
}

// One leaf of a gate, hinged on its node and reaching `width` along `side` (+1 or -1) of x.
void GateLeaf(Node& leaf, float side, float width, float height) {
    // The planks share the width exactly: 1.48 gives 5 planks of 0.296, each drawn 0.03 narrower
    // to leave a seam. Two is the least, however narrow the leaf.
    const int planks = std::max(2, static_cast<int>(std::lround(width / 0.3f)));
    const float plank = width / static_cast<float>(planks);
    for (int i = 0; i < planks; ++i) {
        const float x = side * plank * (static_cast<float>(i) + 0.5f);
        const float top = height - (i % 2 == 0 ? 0.0f : 0.08f);
        Part(leaf, "Plank", MeshKind::Box, i % 2 == 0 ? Palette::Wood : Palette::WoodDark,
             {x, top * 0.5f, 0.0f}, {plank - 0.03f, top, 0.12f});
    }
    for (float y : {0.3f, height - 0.3f})
        Part(leaf, "Band", MeshKind::Box, Palette::Iron, {side * width * 0.5f, y, 0.0f},
             {width, 0.1f, 0.16f});
}

}  // namespace

HubModels::CageLook HubModels::Cage(Node& node) {
    constexpr float kHeight = 2.1f;
    constexpr float kSpacing = 0.34f;
    const float w = kCageHalfWidth;
    const float d = kCageHalfDepth;
    const float door = kCageDoorWidth * 0.5f;
    CageLook look;

    Part(node, "Floor", MeshKind::Box, Palette::Stone, {0.0f, 0.0f, 0.0f}, {2.0f * w, 0.04f, 2.0f * d});
    // The order goes round the cage, front left, front right, back right, back left, so corners i
    // and i + 1 bound side i and side 0 is the front at -z. The loops below rely on it.
    const glm::vec3 corners[] = {{-w, 0, -d}, {w, 0, -d}, {w, 0, d}, {-w, 0, d}};
    for (const glm::vec3& corner : corners) {
        Part(node, "Post", MeshKind::Box, Palette::WoodDark,
             corner + glm::vec3(0.0f, kHeight * 0.5f + 0.05f, 0.0f), {0.24f, kHeight + 0.1f, 0.24f});
        Part(node, "Finial", MeshKind::Cone, Palette::WoodDark,
             corner + glm::vec3(0.0f, kHeight + 0.25f, 0.0f), {0.3f, 0.3f, 0.3f});
    }
    // Set 0.08 outside the door's edge, half the post's width, so the inner faces touch the edge
    // and the full door width stays free.
    for (float side : {-1.0f, 1.0f}) {
        Part(node, "DoorPost", MeshKind::Box, Palette::WoodDark, {side * (door + 0.08f), kHeight * 0.5f, -d},
             {0.16f, kHeight, 0.2f});
    }
    // Bars on every side; the front leaves the doorway free.
    Bars(node, corners[0], {-door - 0.08f, 0.0f, -d}, kHeight, kSpacing);
    Bars(node, {door + 0.08f, 0.0f, -d}, corners[1], kHeight, kSpacing);
    for (int i = 1; i < 4; ++i)
        Bars(node, corners[i], corners[(i + 1) % 4], kHeight, kSpacing);
    // Rails top and bottom, and an open roof frame whose beams run between the spots.
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 a = corners[i], b = corners[(i + 1) % 4];
        Beam(node, "Rail", Palette::Wood, a + glm::vec3(0, kHeight, 0), b + glm::vec3(0, kHeight, 0), 0.18f);
        // The front kerb stops at the door posts, since one through beam would lie across the
        // doorway.
        if (i == 0) {
            Beam(node, "Kerb", Palette::StoneDark, a + glm::vec3(0, 0.07f, 0),
                 glm::vec3(-door - 0.08f, 0.07f, -d), 0.16f);
            Beam(node, "Kerb", Palette::StoneDark, glm::vec3(door + 0.08f, 0.07f, -d),
                 b + glm::vec3(0, 0.07f, 0), 0.16f);
        } else {
            Beam(node, "Kerb", Palette::StoneDark, a + glm::vec3(0, 0.07f, 0), b + glm::vec3(0, 0.07f, 0),
                 0.16f);
        }
    }
    Beam(node, "RoofBeam", Palette::Wood, {-w, kHeight + 0.08f, 0.0f}, {w, kHeight + 0.08f, 0.0f}, 0.16f);
    for (float x : {-0.7f, 0.7f})
        Beam(node, "RoofBeam", Palette::Wood, {x, kHeight + 0.08f, -d}, {x, kHeight + 0.08f, d}, 0.16f);

    // The door's node is its hinge, so turning it swings the leaf about the edge.
    Node& hinge = node.CreateChild("Door");
    // At the left edge of the doorway, so the parts of the leaf are laid out from x 0 to the
    // right.
    hinge.SetLocalPosition({-door, 0.0f, -d});
    const float leaf = kCageDoorWidth - 0.04f;
    const float height = kHeight - 0.08f;
    for (float y : {0.12f, height - 0.06f})
        Beam(hinge, "DoorRail", Palette::Wood, {0.0f, y, 0.0f}, {leaf, y, 0.0f}, 0.12f);
    for (float x : {0.06f, leaf - 0.06f})
        Part(hinge, "DoorStile", MeshKind::Box, Palette::Wood, {x, height * 0.5f, 0.0f},
             {0.12f, height, 0.12f});
    Bars(hinge, {0.0f, 0.0f, 0.0f}, {leaf, 0.0f, 0.0f}, height, kSpacing);
    Part(hinge, "Lock", MeshKind::Box, Palette::HeroTrim, {leaf - 0.1f, 1.0f, -0.08f}, {0.14f, 0.2f, 0.06f});
    look.door = &hinge;

    look.guardPoint = &node.CreateChild("GuardPoint");
    look.guardPoint->SetLocalPosition({0.0f, 0.0f, -d - 1.0f});
    // Front row first, left to right, and the name takes the list's size before the push: Spot0 is
    // at x -1.4, z -0.7 and Spot4 at x 0, z 0.7.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            Node& spot = node.CreateChild("Spot" + std::to_string(look.spots.size()));
            spot.SetLocalPosition({1.4f * static_cast<float>(column - 1), 0.0f, row == 0 ? -0.7f : 0.7f});
            look.spots.push_back(&spot);
        }
    }
    return look;
}

HubModels::PillarLook HubModels::Pillar(Node& node) {
    constexpr float kTop = 0.5f;  // the stone base's top
    constexpr float kPoleZ = 0.35f;
    PillarLook look;
    // The base reaches up to 0.3 and the step from there to 0.5, which is kTop. The pole and the
    // wood are placed from kTop, so these heights must change together.
    Part(node, "Base", MeshKind::Cylinder, Palette::Stone, {0.0f, 0.15f, 0.0f},
         {2.0f * kPillarBaseRadius, 0.3f, 2.0f * kPillarBaseRadius});
    Part(node, "Step", MeshKind::Cylinder, Palette::StoneDark, {0.0f, 0.4f, 0.0f}, {1.7f, 0.2f, 1.7f});
    Part(node, "Pole", MeshKind::Cylinder, Palette::WoodDark, {0.0f, kTop + 1.5f, kPoleZ},
         {0.22f, 3.0f, 0.22f});
    Part(node, "CrossBar", MeshKind::Cylinder, Palette::WoodDark, {0.0f, 2.85f, kPoleZ}, {0.14f, 1.1f, 0.14f},
         {0.0f, 0.0f, 90.0f});
    for (float y : {1.55f, 2.2f})
        Part(node, "Rope", MeshKind::Torus, Palette::Path, {0.0f, y, kPoleZ}, {0.32f, 0.3f, 0.32f});
    // Firewood: logs leaning in round the foot, and a ring of short ones lying on the stone.
    for (int i = 0; i < 14; ++i)
        LeaningLog(node, 360.0f * static_cast<float>(i) / 14.0f + 8.0f, 0.72f, kTop, 0.75f, 38.0f);
    for (int i = 0; i < 9; ++i) {
        const float angle = 360.0f * static_cast<float>(i) / 9.0f;
        const float a = glm::radians(angle);
        Part(node, "Firewood", MeshKind::Cylinder, i % 2 == 0 ? Palette::Wood : Palette::WoodDark,
             {std::sin(a) * 0.9f, kTop + 0.08f, std::cos(a) * 0.9f}, {0.16f, 0.5f, 0.16f},
             {0.0f, angle, 90.0f});
    }
    // Its top is at 0.95 + 0.05 = 1.0, the height of the stand point below; the two must move
    // together.
    Part(node, "Platform", MeshKind::Box, Palette::Wood, {0.0f, 0.95f, 0.0f}, {0.9f, 0.1f, 0.75f});

    look.standPoint = &node.CreateChild("StandPoint");
    look.standPoint->SetLocalPosition({0.0f, 1.0f, -0.05f});
    look.standPoint->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    look.guardPoint = &node.CreateChild("GuardPoint");
    look.guardPoint->SetLocalPosition({kPillarBaseRadius + 0.8f, 0.0f, -0.3f});
    look.guardPoint->SetLocalEulerAngles({0.0f, 270.0f, 0.0f});
    // At the front of the platform, above the firewood and before the witch, which would both hide
    // a small fire from the camera.
    Node& fire = node.CreateChild("Fire");
    fire.SetLocalPosition({0.0f, 0.9f, -0.4f});
    look.fire = &EffectsContent::PillarFire(fire);
    return look;
}

// The effect's node is a child of the visitor, so it moves with it, and the returned reference
// lasts no longer than that child.
engine::ParticleSystem& HubModels::HappyParticles(Node& visitor) {
    Node& node = visitor.CreateChild("HappyParticles");
    node.SetLocalPosition({0.0f, 2.1f, 0.0f});
    return EffectsContent::Confetti(node);
}

HubModels::PriceRectangleLook HubModels::PriceRectangle(Node& node, glm::vec2 size) {
    constexpr float kDash = 0.5f;
    constexpr float kWidth = 0.14f;
    constexpr float kUnits = 100.0f;  // canvas units per world unit
    // Written as a negated test so that NaN, which fails both comparisons, is caught too.
    if (!(size.x >= 2.0f && size.y >= 2.0f)) {
        engine::Log::Warning("Price rectangle " + node.Name() + " is too small; drawn 2 x 2");
        // NaN becomes 0 before the maximum is taken, because a maximum with NaN depends on the
        // order of its arguments. Only a side that is too small is raised: 3.2 by 1 becomes 3.2 by
        // 2.
        size = glm::max(glm::vec2(2.0f),
                        glm::vec2(std::isnan(size.x) ? 0.0f : size.x, std::isnan(size.y) ? 0.0f : size.y));
    }
    const Color line = Color::White().WithAlpha(0.9f);
    Node& drawing = node.CreateChild("Outline");
    // The layers lie at separate heights over the node so that they do not flicker into each
    // other: shade at 0.01, dashes centred at 0.02, canvas at 0.03.
    drawing.SetLocalPosition({0.0f, 0.02f, 0.0f});
    ContentParts::MeshPart(drawing, "Shade", MeshKind::Plane, Palette::Outline.WithAlpha(0.18f),
                           {0.0f, -0.01f, 0.0f}, {size.x, 1.0f, size.y}, false);
    const glm::vec2 half = size * 0.5f;
    // Dashes centred on equal stretches of each side, and a corner piece closing each corner.
    for (int axis = 0; axis < 2; ++axis) {
        const float length = axis == 0 ? size.x : size.y;
        // Aims at one dash per 0.9 units. A side of 3.2 gives 4 stretches of 0.8 with dashes 0.44
        // long, the first centred at -1.2; a side of 2.2 gives 2 stretches of 1.1, centred at
        // -0.55 and 0.55.
        const int dashes = std::max(1, static_cast<int>(std::lround(length / (kDash * 1.8f))));
        const float stretch = length / static_cast<float>(dashes);
        for (float side : {-1.0f, 1.0f}) {
            for (int i = 0; i < dashes; ++i) {
                const float along = -length * 0.5f + stretch * (static_cast<float>(i) + 0.5f);
                const glm::vec3 at =
                    axis == 0 ? glm::vec3(along, 0.0f, side * half.y) : glm::vec3(side * half.x, 0.0f, along);
                const glm::vec3 dash = axis == 0 ? glm::vec3(stretch * 0.55f, 0.02f, kWidth)
                                                 : glm::vec3(kWidth, 0.02f, stretch * 0.55f);
                ContentParts::MeshPart(drawing, "Dash", MeshKind::Box, line, at, dash, false);
            }
        }
    }

    Node& canvasNode = drawing.CreateChild("Canvas");
    canvasNode.SetLocalPosition({0.0f, 0.01f, 0.0f});
    // A quarter turn about x lays the canvas flat on the floor.
    canvasNode.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    canvasNode.SetLocalScale(glm::vec3(1.0f / kUnits));
    auto& canvas = canvasNode.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas.referenceResolution = size * kUnits;
    PriceRectangleLook look;
    // The icon is held by its right edge at -50 and the text by its left edge at -40, so 10 units
    // stay between them and a longer count grows to the right only.
    Node& iconNode = canvasNode.CreateChild("Icon");
    // The icon and the count side by side, the pair about centred for a count of four characters.
    ContentParts::AddRect(iconNode, {0.5f, 0.5f}, {0.5f, 0.5f}, {1.0f, 0.5f}, {-50.0f, 0.0f},
                          {110.0f, 110.0f});
    look.icon = &ContentParts::AddImage(iconNode, Color::White(),
                                        ResourceIcons::Icon(ResourceType::Coin).Name().c_str());
    Node& textNode = canvasNode.CreateChild("Count");
    ContentParts::AddRect(textNode, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.5f}, {-40.0f, 0.0f},
                          {300.0f, 120.0f});
    auto& text = textNode.AddComponent<engine::Text>();
    text.fontSize = 90.0f;
    text.color = Palette::Text;
    text.alignment = engine::TextAnchor::MiddleLeft;
    text.raycastTarget = false;
    look.count = &text;
    // Hangs on the node itself, not on the scaled canvas, so 0.3 is a height in the node's units.
    look.coinTarget = &node.CreateChild("CoinTarget");
    look.coinTarget->SetLocalPosition({0.0f, 0.3f, 0.0f});
    return look;
}

HubModels::GateWallLook HubModels::GateWall(Node& node, float length, float opening) {
    constexpr float kPost = 0.7f;
    // One unit of gateway and a post on each side, 2.4 in all. This keeps widest at 1 or more,
    // which the clamp below needs, as its low bound must not exceed its high one.
    constexpr float kMinLength = 1.0f + 2.0f * kPost;
    if (!(length >= kMinLength)) {
        engine::Log::Warning("Gate wall " + node.Name() + " is too short; built " +
                             std::to_string(kMinLength) + " long");
        length = kMinLength;
    }
    const float widest = length - 2.0f * kPost;
    if (!(opening >= 1.0f && opening <= widest)) {
        engine::Log::Warning("Gate wall " + node.Name() + " has a gateway that does not fit; clamped");
        // NaN gets its own branch because clamp would hand it back unchanged.
        opening = std::isnan(opening) ? 1.0f : std::clamp(opening, 1.0f, widest);
    }
    const float height = HubContent::kWallHeight;
    const float thickness = HubContent::kWallThickness;
    const float half = length * 0.5f;
    const float inner = opening * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        const float from = inner + kPost;
        // Walls fill what the posts leave: length 10 with an opening of 3 gives two pieces of 2.8,
        // centred 3.6 from the middle. At the widest opening nothing is left, and the threshold
        // keeps rounding errors from making a sliver.
        if (half - from > 1e-3f) {
            Part(node, "Wall", MeshKind::Box, Palette::Stone,
                 {side * (from + half) * 0.5f, height * 0.5f, 0.0f}, {half - from, height, thickness});
        }
        Part(node, "GatePost", MeshKind::Box, Palette::StoneDark,
             {side * (inner + kPost * 0.5f), 0.95f, 0.0f}, {kPost, 1.9f, thickness + 0.2f});
        Part(node, "PostCap", MeshKind::Box, Palette::Stone, {side * (inner + kPost * 0.5f), 1.97f, 0.0f},
             {kPost + 0.15f, 0.14f, thickness + 0.35f});
        Part(node, "PostLamp", MeshKind::Sphere, Palette::FireYellow,
             {side * (inner + kPost * 0.5f), 2.2f, 0.0f}, glm::vec3(0.3f))
            .GetComponent<engine::MeshRenderer>()
            ->lit = false;
    }
    GateWallLook look;
    // The value after clamping, so callers learn the real width of the gateway and not the one
    // they asked for.
    look.opening = opening;
    look.gate = &node.CreateChild("Gate");
    for (float side : {-1.0f, 1.0f}) {
        Node& leaf = look.gate->CreateChild(side < 0 ? "LeafL" : "LeafR");
        // Hinged at the gateway's edge and reaching inwards, hence the sign change for GateLeaf.
        // Each leaf stops 0.02 short of the middle: an opening of 3 gives two leaves of 1.48 with
        // 0.04 between them.
        leaf.SetLocalPosition({side * inner, 0.0f, 0.0f});
        GateLeaf(leaf, -side, inner - 0.02f, 1.35f);
    }
    return look;
}
