/*
 * Builds the upgrade station under the hub: the bench model, its collider, the floor zone west of
 * it and the bobbing arrow above. Build places everything relative to one station node, then adds
 * the station and arrow components to that node and connects them to the zone, the stand point and
 * the assets. It also appends the bench's box to the caller's navigation geometry, so it has to
 * run before a mesh is made from that geometry. The returned pointers refer to components in the
 * hub's tree and are good only as long as those live.
 */
#include "content/UpgradeStationContent.h"

#include "content/ContentParts.h"
#include "content/FloorZoneContent.h"
#include "content/GameAssets.h"
#include "content/Palette.h"
#include "engine/nav/NavAreaGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"
#include "hub/BarEventZoneCircle.h"
#include "upgrades/ArrowTargetPayPropery.h"
#include "upgrades/UpgradeBuild.h"

namespace {

using engine::MeshKind;
using engine::Node;

constexpr float kArrowBob = 0.35f;
constexpr float kArrowBobSeconds = 0.5f;
constexpr engine::Color kAwning = engine::Color::Hex(0x2F6FD6);

// A bench with an anvil and a hammer under a striped awning on four posts.
Node& Bench(Node& parent) {
    Node& body = parent.CreateChild("BuildBody");
    const glm::vec3 size = UpgradeStationContent::kBenchSize;
    ContentParts::MeshPart(body, "Bench", MeshKind::Box, Palette::Wood, {0, 0.45f, 0},
                           {size.x, 0.9f, size.z});
    // The bench top is at 0.45 + 0.9 / 2 = 0.9, and the anvil rests on it: 1.05 - 0.3 / 2 = 0.9.
    // Raise one and the other has to follow.
    ContentParts::MeshPart(body, "Anvil", MeshKind::Box, Palette::Iron, {0, 1.05f, 0.3f}, {0.5f, 0.3f, 0.8f});
    // The turn of -90 degrees about x lays the cone down with its tip towards negative z, away
    // from the anvil.
    ContentParts::MeshPart(body, "Horn", MeshKind::Cone, Palette::Iron, {0, 1.05f, -0.3f}, {0.3f, 0.5f, 0.3f})
        .SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    ContentParts::MeshPart(body, "Hammer", MeshKind::Box, Palette::WoodDark, {-0.4f, 0.95f, -0.7f},
                           {0.5f, 0.1f, 0.1f});
    // The four posts stand at 0.9 and 1.3, just outside the bench's half sizes of 0.8 and 1.2, and
    // reach from the floor to 2.2, where the awning's underside begins.
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) {
            ContentParts::MeshPart(body, "Post", MeshKind::Box, Palette::WoodDark, {0.9f * x, 1.1f, 1.3f * z},
                                   {0.14f, 2.2f, 0.14f});
        }
    }
    // Four stripes of 0.8 with centres at -1.2, -0.4, 0.4 and 1.2 touch without gaps and cover
    // -1.6 to 1.6, a little past the posts.
    for (int stripe = 0; stripe < 4; ++stripe) {
        ContentParts::MeshPart(body, "Awning", MeshKind::Box, stripe % 2 == 0 ? kAwning : Palette::Text,
                               {0, 2.25f, -1.2f + 0.8f * static_cast<float>(stripe)}, {2.1f, 0.1f, 0.8f});
    }
    return body;
}

// A golden arrow pointing down at the station, bobbing.
Node& PayArrow(Node& station) {
    Node& arrow = station.CreateChild("PayArrow");
    // Half the zone's offset is -1.2, so the arrow hangs midway between the bench and its floor
    // zone.
    arrow.SetLocalPosition(
        {UpgradeStationContent::kZoneOffset.x * 0.5f, UpgradeStationContent::kArrowHeight, 0});
    Node& head = ContentParts::MeshPart(arrow, "Head", MeshKind::Cone, Palette::Accent, {0, 0, 0},
                                        {0.7f, 0.7f, 0.7f}, false);
    head.SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
    ContentParts::MeshPart(arrow, "Shaft", MeshKind::Box, Palette::Accent, {0, 0.6f, 0}, {0.25f, 0.7f, 0.25f},
                           false);
    // Moves the parent node, so head and shaft bob as one, between 3.4 and 3.75. The target is a
    // local height and has to include the resting height.
    arrow.GetScene()
        .Tweens()
        .LocalMoveY(arrow, UpgradeStationContent::kArrowHeight + kArrowBob, kArrowBobSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    return arrow;
}

}  // namespace

UpgradeStationContent::Built UpgradeStationContent::Build(Node& hub, GameAssets& assets,
                                                          engine::NavAreaGeometry& navigation) {
    DependencyContainer& registry = assets.dependencyContainer;
    Node& node = hub.CreateChild("UpgradeStation");
    node.SetLocalPosition(kStationPosition);
    Node& body = Bench(node);
    const glm::vec3 blockCentre(0.0f, kBenchSize.y * 0.5f, 0.0f);
    body.CreateChild("Block").AddComponent<engine::BoxCollider>().SetSize(kBenchSize);
    // The line above yields the collider and not its node, so the node is looked up by name; the
    // two strings must stay the same.
    body.Find("Block")->SetLocalPosition(blockCentre);
    // Repeats the collider as a centre and half sizes in world space: with the hub at the origin,
    // centre (8.4, 0.6, -12) and half sizes (0.8, 0.6, 1.2). Only the hub's position is added, so
    // the box matches the collider as long as the hub is neither turned nor scaled.
    navigation.boxes.push_back({hub.Position() + kStationPosition + blockCentre, kBenchSize * 0.5f, 0.0f});

    Node& zoneNode = node.CreateChild("UpgradeZone");
    // The zone's near edge is at -2.4 + 1.0 = -1.4 and the bench's west face at -0.8, which leaves
    // 0.6 of free floor between them.
    zoneNode.SetLocalPosition(kZoneOffset);
    BarEventZone& zone = FloorZoneContent::Build(
        zoneNode, registry, kZoneRadius, {kAwning.WithAlpha(0.7f), Palette::Accent.WithAlpha(0.85f)}, true);
    // Gets no offset of its own, so the stand point is the centre of the zone.
    Node& standPoint = zoneNode.CreateChild("PlayerPoint");

    auto& station = node.AddComponent<UpgradeBuild>();
    station.dependencyContainerSO = &registry;
    station.eventZone = &zone;
    station.playerPoint = &standPoint;

    auto& arrow = node.AddComponent<ArrowTargetPayPropery>();
    arrow.dependencyContainerSO = &registry;
    arrow.gameStorageSO = &assets.gameStorage;
    arrow.playerStorageSO = &assets.playerStorage;
    arrow.arrowTransform = &PayArrow(node);
    // The first two levels of the hero's own properties; the staff has the shop's notice for itself.
    arrow.shopTargetSets = {{PlayerPropertyType::AttackForce, 3},
                            {PlayerPropertyType::RopeDistance, 3},
                            {PlayerPropertyType::CapacityBag, 3}};
    return {&station, &zone, &arrow};
}
