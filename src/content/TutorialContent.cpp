/*
 * Builds the tutorial's guidance objects and attaches its steps to the hub's own stations.
 * BuildGuidance makes one "Tutorial" node with the controller, the marker over a target, the arrow
 * and the dashed path line. BuildSteps then places a target component at the travel gate, the
 * first cage, the torch place, the first pillar and the upgrade station, each with a priority and,
 * where needed, the resources it asks for. The hub's stations and their event zones must exist
 * before BuildSteps runs, because the steps take their positions and pointers from them.
 */
#include "content/TutorialContent.h"

#include <string>

#include "content/ContentParts.h"
#include "content/GameAssets.h"
#include "content/HubContent.h"
#include "content/Palette.h"
#include "core/DependencyContainer.h"
#include "core/GameStorage.h"
#include "engine/log/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"
#include "hub/BarEventZone.h"
#include "hub/BurningPillar.h"
#include "hub/Cage.h"
#include "hub/TorchPlace.h"
#include "locations/CatchWitchersPoint.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialArrowPath.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialTarget.h"
#include "tutorial/TutorialTargetArrow.h"
#include "tutorial/TutorialTargetCage.h"
#include "tutorial/TutorialTargetPillar.h"
#include "tutorial/TutorialTargetTorchPlace.h"
#include "tutorial/UpgradeTutorialControl.h"
#include "upgrades/UpgradeBuild.h"

namespace {

using engine::MeshKind;
using engine::Node;

// Bright green: unlike anything else in the hub.
constexpr engine::Color kGuide = engine::Color::Hex(0x3CF06E);
constexpr float kArrowAhead = 1.3f;
constexpr float kMarkerBob = 0.4f;
constexpr float kMarkerBobSeconds = 0.45f;
// Shared by the guiding arrow and the steps' own markers, so both aim at the same height.
constexpr glm::vec3 kAimOffset{0.0f, TutorialContent::kGuideHeight, 0.0f};

// Unscoped, so the values pass directly as the int priority of Step. The gaps of ten let a new
// step go in between without renumbering the others.
enum Priority { TravelGate = 0, FirstCage = 10, TorchPlaceStep = 20, FirstPillar = 30, AttackForce = 40, Rope = 50 };

// A flat arrow ahead of the hero's head, pointing along its node's forward.
Node& ArrowModel(Node& parent) {
    // The parts sit ahead of the node's origin, the shaft at z 1.1 and the head at 1.75, so
    // turning the node swings the arrow around that origin instead of spinning it on the spot. The
    // cone mesh stands upright, and 90 degrees about x lays it along z.
    Node& arrow = parent.CreateChild("Arrow");
    ContentParts::MeshPart(arrow, "Head", MeshKind::Cone, kGuide, {0.0f, 0.0f, kArrowAhead + 0.45f}, {0.7f, 0.8f, 0.25f},
                           false)
        .GetComponent<engine::MeshRenderer>()
        ->rotation = {90.0f, 0.0f, 0.0f};
    ContentParts::MeshPart(arrow, "Shaft", MeshKind::Box, kGuide, {0.0f, 0.0f, kArrowAhead - 0.2f}, {0.25f, 0.12f, 0.6f},
                           false);
    return arrow;
}

// A cone pointing down at the step, bobbing.
Node& MarkerModel(Node& marker) {
    // Two nested nodes keep the movements apart: the tween writes the local height of "Bob", while
    // the caller gets "Body" and can handle it without disturbing the bobbing.
    Node& body = marker.CreateChild("Body");
    Node& bob = body.CreateChild("Bob");
    ContentParts::MeshPart(bob, "Head", MeshKind::Cone, kGuide, {0.0f, 0.0f, 0.0f}, {0.8f, 0.9f, 0.8f}, false)
        .GetComponent<engine::MeshRenderer>()
        ->rotation = {180.0f, 0.0f, 0.0f};
    ContentParts::MeshPart(bob, "Shaft", MeshKind::Box, kGuide, {0.0f, 0.75f, 0.0f}, {0.3f, 0.7f, 0.3f}, false);
    // The marker must already belong to a scene, since the tween is started through it. One way
    // takes 0.45 seconds, so a full bob up and down lasts 0.9, and -1 repeats it without end.
    marker.GetScene()
        .Tweens()
        .LocalMoveY(bob, kMarkerBob, kMarkerBobSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    return body;
}

// A step's node at `position` (world) under `parent`, with its marker over it.
template <class T>
T& Step(Node& parent, const char* name, glm::vec3 position, int priority, GameAssets& assets) {
    Node& node = parent.CreateChild(name);
    // Set in world space after parenting, so the step lands on the given point whatever the
    // station's own transform is, and still belongs to the station's node.
    node.SetPosition(position);
    auto& target = node.AddComponent<T>();
    target.dependencyContainerSO = &assets.dependencyContainer;
    target.playerStorageSO = &assets.playerStorage;
    target.Priority = priority;
    // Gives the step its own marker at the common height. Callers add what differs, such as needed
    // resources or the station to watch.
    target.UseAdditionalArrow = true;
    target.AdditionalArrowOffset = kAimOffset;
    return target;
}

// The coins the step asks for: the balance price of the tutorial's target level, rounded to a
// whole number. Without a property set it logs an error and returns 0, so the step stays in place
// but demands nothing.
int UpgradePrice(GameAssets& assets, PlayerPropertyType property) {
    const PlayerPropertySet* set = assets.gameStorage.GameParameters().Balance.GetPropertySet(property);
    if (set == nullptr) {
        engine::Log::Error("The upgrade step has no property set; it asks for no coins");
        return 0;
    }
    return DependencyContainer::Round(static_cast<float>(set->GetPrice(TutorialContent::kUpgradeLevelTarget)));
}

void UpgradeStep(UpgradeBuild& station, PlayerPropertyType property, int priority, GameAssets& assets) {
    // Guides to the event zone where there is one, and otherwise falls back to the station's own
    // position.
    const glm::vec3 zone = station.eventZone != nullptr ? station.eventZone->GetNode().Position()
                                                        : station.GetNode().Position();
    auto& target = Step<TutorialTarget>(station.GetNode(), "UpgradeStation", zone, priority, assets);
    target.NeedResources.Set(ResourceType::Coin, UpgradePrice(assets, property));
    auto& control = target.GetNode().AddComponent<UpgradeTutorialControl>();
    control.playerStorageSO = &assets.playerStorage;
    control.dependencyContainerSO = &assets.dependencyContainer;
    control.TargetProperty = property;
    // The same constant that UpgradePrice uses, so the coins asked for belong to the level the
    // control waits for.
    control.proprtyLevelTarget = TutorialContent::kUpgradeLevelTarget;
    control.TutorialTarget = &target;
    // Found by name among the station's nodes, so the station has to be built first and the name
    // must match its builder.
    control.BuildBody = station.GetNode().Find("BuildBody");
}

}  // namespace

void TutorialContent::BuildGuidance(Node& root, GameAssets& assets) {
    DependencyContainer& registry = assets.dependencyContainer;
    Node& tutorial = root.CreateChild("Tutorial");
    tutorial.AddComponent<TutorialController>().dependencyContainerSO = &registry;

    Node& markerNode = tutorial.CreateChild("TutorialTargetArrow");
    auto& marker = markerNode.AddComponent<TutorialTargetArrow>();
    // The marker is made before the arrow because the arrow keeps a pointer to it.
    marker.bodyContainer = &MarkerModel(markerNode);

    Node& arrowNode = tutorial.CreateChild("TutorialArrow");
    auto& arrow = arrowNode.AddComponent<TutorialArrow>();
    arrow.dependencyContainerSO = &registry;
    arrow.distanceForShow = kDistanceForShow;
    arrow.offsetPosition = kAimOffset;
    arrow.arrowTransform = &ArrowModel(arrowNode);
    arrow.tutorialTargetArrow = &marker;

    Node& pathNode = tutorial.CreateChild("TutorialArrowPath");
    // The line renderer lives on the same node as the path component, which gets it through
    // pathRenderer below with useLineRenderer switched on.
    auto& line = pathNode.AddComponent<engine::LineRenderer>();
    line.width = kLineWidth;
    line.color = kGuide.WithAlpha(0.9f);
    line.pattern = engine::LineRenderer::Pattern::Dashed;
    auto& path = pathNode.AddComponent<TutorialArrowPath>();
    path.dependencyContainerSO = &registry;
    path.useLineRenderer = true;
    path.height = kLineHeight;
    path.pathRenderer = &line;
}

void TutorialContent::BuildSteps(HubContent& hub, Node& travelGate, GameAssets& assets) {
    // The link goes both ways here: the step is a child of the gate, and the travel point keeps a
    // pointer to the step. Without a travel point there is no such step, and the error is logged.
    if (auto* point = travelGate.GetComponent<CatchWitchersPoint>()) {
        auto& target = Step<TutorialTarget>(travelGate, "TravelGate", travelGate.Position(), TravelGate, assets);
        point->tutorialTarget = &target;
    } else {
        engine::Log::Error("The travel gate has no travel point; the tutorial starts at the cage");
    }
    // A missing cage or event zone skips the step without a message, and the torch place, pillar
    // and upgrade station below are handled alike. The remaining steps keep their priorities.
    if (Cage* cage = hub.FirstCage(); cage != nullptr && cage->eventZone != nullptr) {
        auto& target = Step<TutorialTargetCage>(cage->GetNode(), "FirstCage", cage->eventZone->GetNode().Position(),
                                                FirstCage, assets);
        target.parentCage = cage;
        target.triggerZone = &cage->eventZone->GetNode();
        // The tutorial's witches are deer.
        target.NeedResources.Set(ResourceType::Witch_Deer, 1);
    }
    if (::TorchPlace* place = hub.TorchPlace(); place != nullptr && place->eventZone != nullptr) {
        auto& target = Step<TutorialTargetTorchPlace>(place->GetNode(), "TorchPlace",
                                                      place->eventZone->GetNode().Position(), TorchPlaceStep, assets);
        // No needed resources are set here, unlike the cage step, which asks for a deer witch, and
        // the pillar step, which asks for a torch.
        target.parentTorchPlace = place;
    }
    if (BurningPillar* pillar = hub.FirstPillar(); pillar != nullptr && pillar->eventTrigger != nullptr) {
        auto& target = Step<TutorialTargetPillar>(pillar->GetNode(), "FirstPillar",
                                                  pillar->eventTrigger->GetNode().Position(), FirstPillar, assets);
        target.parentPillar = pillar;
        target.NeedResources.Set(ResourceType::Torch, 1);
    }
    if (UpgradeBuild* station = hub.UpgradeStation()) {
        // Two steps share one station and one spot. They differ in property, price and priority,
        // with attack force at 40 and rope distance at 50.
        UpgradeStep(*station, PlayerPropertyType::AttackForce, AttackForce, assets);
        UpgradeStep(*station, PlayerPropertyType::RopeDistance, Rope, assets);
    }
}
