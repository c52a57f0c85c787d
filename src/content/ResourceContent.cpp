/*
 * Fills the resource catalogue and builds the scene nodes for its entries. Fill stores an icon and
 * three builder callbacks per type; the callbacks run later, when someone hands them a root node,
 * and then add the component, the child nodes and the model for that type. The mover, the body and
 * the non-coin pickup scale a child "Model" node and leave the root's scale alone, and they share
 * BuildModel so that a resource looks the same in those forms.
 */
#include "content/ResourceContent.h"

#include <string>

#include "content/CharacterModels.h"
#include "content/ContentParts.h"
#include "content/Palette.h"
#include "content/ResourceIcons.h"
#include "core/Tags.h"
#include "engine/math/Curve.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "resources/PickUpResource.h"
#include "resources/ResourceBody.h"
#include "resources/ResourceMover.h"
#include "resources/ResourcesStorage.h"

namespace {

// Fill makes records for the types listed here and no others, in this order, so a new resource
// type has to be added to get an icon and templates.
constexpr ResourceType kCatalogueOrder[] = {ResourceType::Coin,        ResourceType::Witch_Deer,
                                            ResourceType::Witch_Demon, ResourceType::Witch_Wizard,
                                            ResourceType::Witch_Wolf,  ResourceType::Torch};

bool IsWitch(ResourceType type) {
    return type == ResourceType::Witch_Deer || type == ResourceType::Witch_Demon ||
           type == ResourceType::Witch_Wizard || type == ResourceType::Witch_Wolf;
}

}  // namespace

void ResourceContent::Fill(ResourcesStorage& storage) {
    std::vector<Resource>& records = storage.Resources.resources;
    // Starting from empty makes a second call rebuild the catalogue instead of doubling it. It
    // also invalidates pointers to the earlier records.
    records.clear();
    for (ResourceType type : kCatalogueOrder) {
        Resource record;
        record.ResourceType = type;
        record.FitsInBackpack = IsWitch(type);
        record.Icon = &ResourceIcons::Icon(type);
        // The type is captured by copy because the callback outlives this loop step.
        record.ResourceMoverTemplate = [type](engine::Node& root) { BuildMover(root, type); };
        record.ResourceBodyTemplate = [type](engine::Node& root) { BuildBody(root, type); };
        record.PickUpResourceTemplate = [type](engine::Node& root) { BuildPickUp(root, type); };
        records.push_back(std::move(record));
    }
}

engine::Curve ResourceContent::FlightCurve() {
    // Read from time 1 down to 0, the height is 0.3 at the start, 1.0 at 0.65, 0.8 at 0.35 and 0
    // at the landing. The top key lies about a third of the way into the flight, which leaves a
    // longer descent.
    return engine::Curve::Smooth({{0.0f, 0.0f}, {0.35f, 0.8f}, {0.65f, 1.0f}, {1.0f, 0.3f}});
}

void ResourceContent::BuildMover(engine::Node& root, ResourceType type) {
    root.SetName("ResourceMover");
    auto& mover = root.AddComponent<ResourceMover>();
    mover.ResourceType = type;
    mover.resourceMoveCurve = FlightCurve();
    engine::Node& model = root.CreateChild("Model");
    model.SetLocalScale(glm::vec3(kMoverScale));
    BuildModel(model, type);
}

void ResourceContent::BuildBody(engine::Node& root, ResourceType type) {
    root.SetName("ResourceBody");
    root.AddComponent<ResourceBody>().ResourceType = type;
    engine::Node& model = root.CreateChild("Model");
    model.SetLocalScale(glm::vec3(kBodyScale));
    // A caught witch rides curled up, lying across the hero's back.
    if (IsWitch(type)) model.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    BuildModel(model, type);
}

void ResourceContent::BuildPickUp(engine::Node& root, ResourceType type) {
    root.SetName("PickUp");
    root.SetTag(Tags::PickUp);
    auto& trigger = root.AddComponent<engine::SphereCollider>();
    trigger.SetTrigger(true);
    // The sphere is centred on the root, 0.5 above the floor, so its reach shrinks from 0.7 at
    // that height to about 0.49 at floor level (the root of 0.49 - 0.25).
    trigger.SetRadius(kPickUpRadius);
    engine::Node& shadow = root.CreateChild("Shadow");
    // The root hovers at kPickUpHeight, so the negative offset puts the shadow on the floor. It
    // hangs on the root and not on "Body", so moving BodyTransform does not drag the shadow along.
    shadow.SetLocalPosition({0.0f, -kPickUpHeight, 0.0f});
    shadow.AddComponent<engine::BlobShadow>().radius = 0.4f;

    engine::Node& body = root.CreateChild("Body");
    if (type == ResourceType::Coin) {
        BuildCoinPile(body);
    } else {
        engine::Node& model = body.CreateChild("Model");
        // Lowered by the hover height so that the model's origin, its foot, is at floor level. The
        // coin pile skips both this offset and kPickUpScale and sets its own places and sizes.
        model.SetLocalPosition({0.0f, -kPickUpHeight, 0.0f});
        model.SetLocalScale(glm::vec3(kPickUpScale));
        BuildModel(model, type);
    }
    auto& pickUp = root.AddComponent<PickUpResource>();
    pickUp.ResourceType = type;
    pickUp.BodyTransform = &body;
}

void ResourceContent::BuildCoinPile(engine::Node& body) {
    // Two coins lying flat under and behind the front one make it a pile rather than a lone token.
    const glm::vec3 flat[] = {{-0.2f, -0.28f, 0.14f}, {0.18f, -0.34f, 0.1f}};
    for (const glm::vec3& at : flat) {
        engine::Node& coin = body.CreateChild("FlatCoin");
        coin.SetLocalPosition(at);
        coin.SetLocalScale(glm::vec3(0.8f));
        BuildModel(coin, ResourceType::Coin);
    }
    engine::Node& face = body.CreateChild("FaceCoin");
    face.SetLocalPosition({0.0f, -0.05f, -0.05f});
    // A camera 16 up and 12 back sees along a line atan(12 / 16), about 36.9 degrees, off
    // vertical, which is where the 37 comes from. The coin, rim and ring are children of this
    // node, so they tilt together.
    face.SetLocalEulerAngles({kCoinFaceTilt, 0.0f, 0.0f});
    ContentParts::MeshPart(face, "Coin", engine::MeshKind::Cylinder, Palette::Coin, {0, 0, 0},
                           {0.75f, 0.1f, 0.75f});
    ContentParts::MeshPart(face, "Rim", engine::MeshKind::Torus, Palette::CoinDark, {0, 0, 0},
                           {0.75f, 0.12f, 0.75f});
    // The inner ring of the coin icon, on the side that faces the camera.
    ContentParts::MeshPart(face, "InnerRing", engine::MeshKind::Torus, Palette::CoinDark, {0, 0.05f, 0},
                           {0.46f, 0.03f, 0.46f});
}

// Coin and torch return early and whatever is left goes to the witch model, so a new type that is
// not a witch needs its own branch before the end.
void ResourceContent::BuildModel(engine::Node& parent, ResourceType type) {
    if (type == ResourceType::Coin) {
        ContentParts::MeshPart(parent, "Coin", engine::MeshKind::Cylinder, Palette::Coin, {0, 0.1f, 0},
                               {0.6f, 0.12f, 0.6f});
        ContentParts::MeshPart(parent, "Rim", engine::MeshKind::Torus, Palette::CoinDark, {0, 0.1f, 0},
                               {0.6f, 0.14f, 0.6f});
        return;
    }
    if (type == ResourceType::Torch) {
        ContentParts::MeshPart(parent, "Handle", engine::MeshKind::Cylinder, Palette::Wood, {0, 0.35f, 0},
                               {0.14f, 0.7f, 0.14f});
        ContentParts::MeshPart(parent, "Flame", engine::MeshKind::Cone, Palette::FireOrange, {0, 0.85f, 0},
                               {0.28f, 0.4f, 0.28f}, false);
        return;
    }
    // A caught witch keeps her kind's look, only smaller.
    CharacterModels::Witch(parent, type);
}
