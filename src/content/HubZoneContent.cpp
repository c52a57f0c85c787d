/*
 * Builds one purchasable zone as a node with separate parts: a content container, a buy spot, a
 * price rectangle and, where the layout has a fence, the fence with its barrier. Build copies the
 * layout's values and the shared storages into the Zone component, then gives it a pointer to each
 * part so that it can switch them later. The container, buy spot and rectangle start inactive,
 * while the fence and barrier start active and so block the way from the beginning.
 */
#include "content/HubZoneContent.h"

#include "content/ContentParts.h"
#include "content/FloorZoneContent.h"
#include "content/GameAssets.h"
#include "content/HubBarsContent.h"
#include "content/Palette.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Node.h"
#include "hub/BarEventZoneCircle.h"
#include "hub/DottenRectangleZone.h"
#include "hub/Zone.h"

namespace {

constexpr float kFenceHeight = 1.4f;
constexpr float kFenceThickness = 0.4f;
constexpr float kBarrierSize = 1.8f;

// A wooden fence with posts, solid for the hero.
engine::Node& Fence(engine::Node& parent, const HubZoneContent::Layout::Fence& fence) {
    engine::Node& node = parent.CreateChild("ImpassWall");
    const float length = fence.maxX - fence.minX;
    // The node sits at the middle of the span and half the height up, so the box stands on the
    // parent's floor. With minX -6 and maxX 2 the length is 8 and the centre x is -2.
    node.SetLocalPosition({(fence.minX + fence.maxX) * 0.5f, kFenceHeight * 0.5f, fence.z});
    node.AddComponent<engine::BoxCollider>().SetSize({length, kFenceHeight, kFenceThickness});
    ContentParts::MeshPart(node, "Rail", engine::MeshKind::Box, Palette::Wood, {0, 0.25f, 0},
                           {length, 0.22f, 0.16f});
    ContentParts::MeshPart(node, "RailLow", engine::MeshKind::Box, Palette::Wood, {0, -0.25f, 0},
                           {length, 0.22f, 0.16f});
    // Posts stand 2 apart from the left end: a length of 8 gives -4, -2, 0, 2 and 4. The extra
    // 0.01 keeps the last post when rounding puts x slightly past the end.
    for (float x = -length * 0.5f; x <= length * 0.5f + 0.01f; x += 2.0f) {
        ContentParts::MeshPart(node, "Post", engine::MeshKind::Box, Palette::WoodDark, {x, 0.0f, 0.0f},
                               {0.3f, kFenceHeight, 0.3f});
    }
    return node;
}

// A closed trestle over the buy spot while nothing can be bought there.
engine::Node& Barrier(engine::Node& parent, glm::vec3 position) {
    engine::Node& node = parent.CreateChild("BlockDoorCollider");
    // Raised by half the collider's height of 1, so it reaches from the spot's floor level up to
    // 1.
    node.SetLocalPosition(position + glm::vec3(0.0f, 0.5f, 0.0f));
    node.AddComponent<engine::BoxCollider>().SetSize({kBarrierSize, 1.0f, kBarrierSize});
    ContentParts::MeshPart(node, "Plank", engine::MeshKind::Box, Palette::Warning, {0, 0.2f, 0},
                           {kBarrierSize, 0.2f, 0.2f});
    for (float side : {-1.0f, 1.0f})
        ContentParts::MeshPart(node, "Leg", engine::MeshKind::Box, Palette::WoodDark,
                               {side * kBarrierSize * 0.45f, -0.1f, 0}, {0.16f, 0.8f, 0.5f});
    return node;
}

}  // namespace

Zone& HubZoneContent::Build(engine::Node& parent, GameAssets& assets, const Layout& layout) {
    const bool cage = layout.type == ::ZoneType::Cage;
    // The id is part of the node's name: a cage with id 3 becomes "CageZone3".
    engine::Node& node =
        parent.CreateChild(std::string(cage ? "CageZone" : "FireZone") + std::to_string(layout.id));
    auto& zone = node.AddComponent<Zone>();
    zone.playerStorageSO = &assets.playerStorage;
    zone.dependencyContainerSO = &assets.dependencyContainer;
    zone.resourcesStorageSO = &assets.resourcesStorage;
    zone.gameStorageSO = &assets.gameStorage;
    zone.ID = layout.id;
    zone.ZoneType = layout.type;
    zone.defaultPurchased = layout.defaultPurchased;
    zone.Price = layout.price;

    zone.container = &node.CreateChild("Container");
    // What is added to the container later stays hidden until the container is activated.
    zone.container->SetActive(false);

    engine::Node& buy = node.CreateChild("BuyZone");
    buy.SetLocalPosition(layout.buySpot);
    zone.eventZone =
        &FloorZoneContent::Build(buy, assets.dependencyContainer, kBuySpotRadius,
                                 {Palette::Coin.WithAlpha(0.75f), Palette::CoinDark.WithAlpha(0.85f)}, true);
    zone.buyZone = &buy;
    buy.SetActive(false);

    // Without a fence neither pointer is assigned here, so code that uses them has to allow for a
    // zone that has none.
    if (layout.fence) {
        zone.impassWall = &Fence(node, *layout.fence);
        zone.blockDoorCollider = &Barrier(node, layout.buySpot);
    }
    zone.DottenRectangle = &HubBarsContent::BuildPriceRectangle(node, layout.priceRectangle);
    zone.DottenRectangle->GetNode().SetActive(false);
    return zone;
}
