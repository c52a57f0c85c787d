/*
 * Builds small flat displays from canvases, images and a slider and wires each to the hub
 * component it belongs to. The two bars share one helper that sets up a world-space canvas under
 * the parent; the price rectangle gets its look from HubModels instead. Each builder makes the
 * nodes first and then hands their addresses to the component, so the displayed parts hang below
 * the component's own node. No state is kept here between calls.
 */
#include "content/HubBarsContent.h"

#include "content/ContentParts.h"
#include "content/HubModels.h"
#include "content/Palette.h"
#include "engine/render/BuiltInSprites.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "hub/CapacityBar.h"
#include "hub/CapacityBarPlace.h"
#include "hub/DottenRectangleZone.h"
#include "hub/ProgressBar.h"

namespace {

constexpr glm::vec2 kPriceRectangleSize{3.2f, 2.2f};

// Canvas units are centimetres.
constexpr float kUnitsPerMetre = 100.0f;

// Size is in canvas units and the scale turns them into metres: the capacity bar's 360 by 48 comes
// out 3.6 by 0.48 under an unscaled parent.
engine::Node& WorldCanvas(engine::Node& parent, const char* name, glm::vec3 position, glm::vec2 size) {
    engine::Node& node = parent.CreateChild(name);
    node.SetLocalPosition(position);
    node.SetLocalScale(glm::vec3(1.0f / kUnitsPerMetre));
    auto& canvas = node.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas.referenceResolution = size;
    return node;
}

// Serves as a template: the bar stores this function, and its row has no slots when
// BuildCapacityBar returns. The fill starts clear, so a fresh slot looks empty; Accent is only
// handed to the place as its fill colour.
void CapacitySlot(engine::Node& slot) {
    ContentParts::AddRect(slot, {0, 0}, {0, 0}, {0, 0}, {36, 36});
    ContentParts::AddImage(slot, Palette::BarBack, engine::BuiltInSprites::kRounded);
    engine::Node& fillNode = slot.CreateChild("Fill");
    // Stretched over the slot but 8 units smaller each way, so the 36 by 36 slot keeps a rim of 4
    // units round a 28 by 28 fill.
    ContentParts::AddRect(fillNode, {0, 0}, {1, 1}, {0, 0}, {-8, -8});
    engine::Image& fill = ContentParts::AddImage(fillNode, engine::Color::Clear(), engine::BuiltInSprites::kRounded);
    auto& place = slot.AddComponent<CapacityBarPlace>();
    place.colorFill = Palette::Accent;
    place.fillImage = &fill;
}

}  // namespace

CapacityBar& HubBarsContent::BuildCapacityBar(engine::Node& parent, DependencyContainer& registry,
                                             glm::vec3 position) {
    engine::Node& node = WorldCanvas(parent, "CapacityBar", position, {360.0f, 48.0f});
    engine::Node& row = node.CreateChild("Row");
    auto& rowRect = ContentParts::AddRect(row, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& layout = row.AddComponent<engine::LayoutGroup>();
    layout.axis = engine::LayoutGroup::Axis::Horizontal;
    layout.spacing = 6.0f;
    layout.childAlignment = engine::TextAnchor::MiddleCenter;
    auto& bar = node.AddComponent<CapacityBar>();
    bar.dependencyContainerSO = &registry;
    bar.contentContainer = &rowRect;
    bar.capacityBarPlaceTemplate = CapacitySlot;
    return bar;
}

ProgressBar& HubBarsContent::BuildProgressBar(engine::Node& parent, DependencyContainer& registry,
                                             glm::vec3 position) {
    engine::Node& node = WorldCanvas(parent, "ProgressBar", position, {200.0f, 30.0f});
    engine::Node& container = node.CreateChild("Container");
    ContentParts::AddRect(container, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    ContentParts::AddImage(container, Palette::BarBack, engine::BuiltInSprites::kRounded);
    engine::Node& fillNode = container.CreateChild("Fill");
    auto& fillRect = ContentParts::AddRect(fillNode, {0, 0}, {1, 1}, {0, 0}, {-6, -6});
    ContentParts::AddImage(fillNode, Palette::FireOrange, engine::BuiltInSprites::kRounded);
    auto& slider = container.AddComponent<engine::Slider>();
    slider.fillRect = &fillRect;
    // Set after fillRect, so the slider already has its rect when it takes the starting value.
    slider.SetValue(0.0f);
    auto& bar = node.AddComponent<ProgressBar>();
    bar.dependencyContainerSO = &registry;
    bar.container = &container;
    bar.progressBarSlider = &slider;
    return bar;
}

DottenRectangleZone& HubBarsContent::BuildPriceRectangle(engine::Node& parent, glm::vec3 position) {
    engine::Node& node = parent.CreateChild("PriceRectangle");
    node.SetLocalPosition(position);
    // The look's pointers lead to nodes below this one, so they last only as long as those
    // children do.
    const HubModels::PriceRectangleLook look = HubModels::PriceRectangle(node, kPriceRectangleSize);
    auto& rectangle = node.AddComponent<DottenRectangleZone>();
    rectangle.iconResource = look.icon;
    rectangle.countText = look.count;
    rectangle.PointMoveResources = look.coinTarget;
    return rectangle;
}
