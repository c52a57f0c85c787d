/*
 * Equips a caller's node as a circular floor zone and returns the zone component. The node itself
 * carries the collider, the event trigger and the zone, while everything visible hangs below a
 * single child, so the zone can reach ring and fill through one container. The parts are made
 * first and the zone's fields are set last, once there is something to point at.
 */
#include "content/FloorZoneContent.h"

#include <glm/vec3.hpp>

#include "content/ContentParts.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BuiltInSprites.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "hub/BarEventTrigger.h"
#include "hub/BarEventZoneCircle.h"

namespace {

// The fill's canvas is this many units across, whatever the zone's size.
constexpr float kDrawingUnits = 100.0f;

}  // namespace

BarEventZoneCircle& FloorZoneContent::Build(engine::Node& node, DependencyContainer& registry, float radius,
                                            const Look& look, bool pulsation) {
    auto& sphere = node.AddComponent<engine::SphereCollider>();
    sphere.SetTrigger(true);
    sphere.SetRadius(radius);
    auto& trigger = node.AddComponent<BarEventTrigger>();
    trigger.dependencyContainerSO = &registry;
    trigger.sphereTrigger = &sphere;

    engine::Node& drawing = node.CreateChild("Drawing");
    drawing.SetLocalPosition({0.0f, 0.02f, 0.0f});
    ContentParts::MeshPart(drawing, "Marker", engine::MeshKind::Ring, look.marker, {0.0f, 0.0f, 0.0f},
                           {radius * 2.0f, 0.04f, radius * 2.0f}, false);

    engine::Node& canvasNode = drawing.CreateChild("Canvas");
    canvasNode.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    // Fits the fixed 100-unit canvas to the ring's diameter: a radius of 1 gives a scale of 0.02,
    // and 100 × 0.02 = 2 across.
    canvasNode.SetLocalScale(glm::vec3(radius * 2.0f / kDrawingUnits));
    auto& canvas = canvasNode.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas.referenceResolution = {kDrawingUnits, kDrawingUnits};
    engine::Node& fillNode = canvasNode.CreateChild("Fill");
    ContentParts::AddRect(fillNode, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The round sprite keeps the clock sweep inside the ring.
    engine::Image& fill = ContentParts::AddImage(fillNode, look.fill, engine::BuiltInSprites::kCircle);
    fill.fillMethod = engine::Image::FillMethod::Radial360;
    fill.fillOrigin = 2;  // from the top, as a clock
    fill.SetFillAmount(0.0f);

    auto& zone = node.AddComponent<BarEventZoneCircle>();
    zone.dependencyContainerSO = &registry;
    zone.eventTrigger = &trigger;
    zone.pulsation = pulsation;
    // The container is the parent of both ring and canvas, so whatever the zone does to it affects
    // the two together.
    zone.canvasContainer = &drawing;
    zone.fillImage = &fill;
    return zone;
}
