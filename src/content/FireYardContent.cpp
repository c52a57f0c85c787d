/*
 * Builds two things under the hub node: the torch rack with its floor zone, and the grid of posts
 * for the fire staff. The torch place comes first and also adds the rack's box to the caller's
 * navigation geometry, so Build has to run before that geometry is turned into a mesh. The staff
 * part makes posts and a controller but no people: it stores a function that assembles one staff
 * member on the node it is given. The returned pointers refer to components that live on the hub's
 * child nodes.
 */
#include "content/FireYardContent.h"

#include <memory>
#include <string>

#include "content/CharacterModels.h"
#include "content/ContentParts.h"
#include "content/FloorZoneContent.h"
#include "content/GameAssets.h"
#include "content/Palette.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavAreaGeometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/ModelPoser.h"
#include "engine/scene/Node.h"
#include "hub/BarEventZoneCircle.h"
#include "hub/FirePersonal.h"
#include "hub/FirePersonalController.h"
#include "hub/GridPoint.h"
#include "hub/GuardAnimationController.h"
#include "hub/HorizontalGrid.h"
#include "hub/TorchPlace.h"

namespace {

using engine::MeshKind;
using engine::Node;

constexpr float kStaffSpeed = 3.5f;
constexpr float kStaffRadius = 0.4f;

// A torch: a handle along its y with a flame on top.
Node& Torch(Node& parent, std::string name, glm::vec3 position, glm::vec3 euler) {
    Node& torch = ContentParts::MeshPart(parent, std::move(name), MeshKind::Cylinder, Palette::Wood, position,
                                         {0.1f, 0.6f, 0.1f});
    torch.SetLocalEulerAngles(euler);
    // The handle is 0.6 long, so its top is at 0.3; the flame, 0.3 tall and centred at 0.4, starts
    // at 0.25 and so overlaps the handle without a gap. As a child it follows the handle's tilt.
    ContentParts::MeshPart(torch, "Flame", MeshKind::Cone, Palette::Torch, {0, 0.4f, 0}, {0.2f, 0.3f, 0.2f},
                           false);
    return torch;
}

// A brazier burning on a stand, and beside it a rack with torches leaning on its bar.
Node& TorchRack(Node& parent) {
    // The parts overlap upwards so that no gap shows: the stand ends at 0.9, the bowl spans 0.825
    // to 1.075, the embers 1.0 to 1.5 and the blaze 1.2 to 1.7.
    Node& body = parent.CreateChild("BuildBody");
    ContentParts::MeshPart(body, "Stand", MeshKind::Cylinder, Palette::Iron, {0, 0.45f, 0.7f},
                           {0.22f, 0.9f, 0.22f});
    ContentParts::MeshPart(body, "Bowl", MeshKind::Cylinder, Palette::StoneDark, {0, 0.95f, 0.7f},
                           {0.8f, 0.25f, 0.8f});
    ContentParts::MeshPart(body, "Embers", MeshKind::Cone, Palette::FireOrange, {0, 1.25f, 0.7f},
                           {0.6f, 0.5f, 0.6f}, false);
    ContentParts::MeshPart(body, "Blaze", MeshKind::Cone, Palette::FireYellow, {0, 1.45f, 0.7f},
                           {0.35f, 0.5f, 0.35f}, false);
    // The posts stand at z -0.95 and 0.55, and the bar, 1.7 long around z -0.2, reaches just past
    // both.
    for (float side : {-1.0f, 1.0f}) {
        ContentParts::MeshPart(body, "Post", MeshKind::Box, Palette::WoodDark,
                               {0, 0.55f, -0.2f + 0.75f * side}, {0.16f, 1.1f, 0.16f});
    }
    ContentParts::MeshPart(body, "Bar", MeshKind::Box, Palette::WoodDark, {0, 1.0f, -0.2f},
                           {0.14f, 0.14f, 1.7f});
    for (int i = 0; i < 4; ++i) {
        Torch(body, "RackTorch", {0.15f, 0.5f, -0.8f + 0.4f * static_cast<float>(i)}, {0.0f, 0.0f, -12.0f});
    }
    return body;
}

TorchPlace& BuildTorchPlace(Node& hub, GameAssets& assets, engine::NavAreaGeometry& navigation) {
    DependencyContainer& registry = assets.dependencyContainer;
    Node& node = hub.CreateChild("TorchPlace");
    node.SetLocalPosition(FireYardContent::kTorchPlacePosition);
    Node& body = TorchRack(node);
    const glm::vec3 blockCentre(0.0f, FireYardContent::kRackSize.y * 0.5f, 0.0f);
    Node& block = body.CreateChild("Block");
    block.SetLocalPosition(blockCentre);
    block.AddComponent<engine::BoxCollider>().SetSize(FireYardContent::kRackSize);
    // The collider stops bodies while this box keeps paths out, so both use the same centre and
    // size; the box takes half extents, here 0.4, 0.7 and 1.1. Its centre is a plain sum of
    // positions, which matches the collider as long as the hub is neither rotated nor scaled.
    navigation.boxes.push_back({hub.Position() + FireYardContent::kTorchPlacePosition + blockCentre,
                                FireYardContent::kRackSize * 0.5f, 0.0f});

    Node& zoneNode = node.CreateChild("TorchZone");
    // With an offset of 1.6 and a radius of 1.0 the zone begins at x 0.6, clear of the rack's face
    // at 0.4.
    zoneNode.SetLocalPosition(FireYardContent::kTorchZoneOffset);
    BarEventZone& zone =
        FloorZoneContent::Build(zoneNode, registry, FireYardContent::kTorchZoneRadius,
                                {Palette::Torch.WithAlpha(0.7f), Palette::FireYellow.WithAlpha(0.85f)}, true);

    auto& place = node.AddComponent<TorchPlace>();
    place.playerStorageSO = &assets.playerStorage;
    place.resourcesStorageSO = &assets.resourcesStorage;
    place.dependencyContainerSO = &registry;
    place.gameStorageSO = &assets.gameStorage;
    place.eventZone = &zone;
    place.BuildBody = &body;
    return place;
}

void BuildStaffMember(Node& root, DependencyContainer& registry) {
    auto& agent = root.AddComponent<engine::NavAgent>();
    agent.speed = kStaffSpeed;
    agent.radius = kStaffRadius;
    agent.angularSpeed = 360.0f;
    root.AddComponent<engine::BlobShadow>().radius = 0.5f;
    // The model has to be built before the Find calls below: their results are dereferenced
    // unchecked, and nothing else in this function makes those nodes.
    engine::ModelPoser& poser = CharacterModels::FireStaff(root);
    auto& animator = root.AddComponent<engine::Animator>();
    GuardAnimationController::DeclareParameters(animator);
    poser.animator = &animator;
    auto& animation = root.AddComponent<GuardAnimationController>();
    animation.Animator = &animator;

    // The look's torch in the right fist is the one held; the one thrown flies from the same fist.
    Node& held = *root.Find("HandFlame");
    // Searching from the right arm keeps a hand elsewhere in the model from being picked.
    Node& hand = *root.Find("ArmR")->Find("Hand");
    Node& thrown = Torch(root, "ThrowObject", {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f});

    auto& person = root.AddComponent<FirePersonal>();
    person.DependencyContainerSO = &registry;
    person.agent = &agent;
    person.ThrowObject = &thrown;
    person.RightHand = &hand;
    person.AnimationController = &animation;
    person.torchTransform = &held;
}

FirePersonalController& BuildStaff(Node& hub, GameAssets& assets) {
    Node& node = hub.CreateChild("FireStaff");
    node.SetLocalPosition(FireYardContent::kFirstPost);
    Node& posts = node.CreateChild("Posts");
    auto& grid = posts.AddComponent<HorizontalGrid>();
    for (int row = 0; row < FireYardContent::kPostRows; ++row) {
        for (int column = 0; column < FireYardContent::kPostColumns; ++column) {
            Node& post = posts.CreateChild("Post");
            // Points are stored row by row, so column 3 of row 1 is index 8, at x 6 and z -2 from
            // the first post.
            post.SetLocalPosition({FireYardContent::kPostSpacing * static_cast<float>(column), 0.0f,
                                   -FireYardContent::kPostSpacing * static_cast<float>(row)});
            ContentParts::MeshPart(post, "Mat", MeshKind::Cylinder, Palette::WoodDark, {0, 0.02f, 0},
                                   {0.9f, 0.04f, 0.9f});
            grid.gridPoints.push_back(std::make_unique<GridPoint>(post));
        }
    }
    DependencyContainer& registry = assets.dependencyContainer;
    auto& controller = node.AddComponent<FirePersonalController>();
    controller.gameStorageSO = &assets.gameStorage;
    controller.horizontalGrid = &grid;
    // One avoidance priority per post, so that no two staff members ever share one.
    controller.priorityList.clear();
    // Ten posts give the priorities 0 to 9; the count follows the grid's constants, so a larger
    // grid gets more.
    for (int i = 0; i < FireYardContent::kPostRows * FireYardContent::kPostColumns; ++i)
        controller.priorityList.push_back(i);
    // The registry is captured by reference, so it must outlive the controller that keeps this
    // function.
    controller.staffTemplate = [&registry](Node& root) { BuildStaffMember(root, registry); };
    return controller;
}

}  // namespace

FireYardContent::Built FireYardContent::Build(Node& hub, GameAssets& assets,
                                              engine::NavAreaGeometry& navigation) {
    Built built;
    built.torchPlace = &BuildTorchPlace(hub, assets, navigation);
    built.torchZone = built.torchPlace->eventZone;
    built.staff = &BuildStaff(hub, assets);
    return built;
}
