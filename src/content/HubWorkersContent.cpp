/*
 * Sets up the people of the hub: the pools that hold witches, visitors and empty objects, and the
 * guard posted at a burning pillar. The pools get their settings here, while visitors are made
 * later, when a stored template is called with a root node. Visitors and guards are put together
 * alike: a navigation agent, then a model whose poser is linked to an animator, then an animation
 * component, and last the behaviour component that points at the others.
 */
#include "content/HubWorkersContent.h"

#include "content/CharacterModels.h"
#include "content/HubModels.h"
#include "content/GameAssets.h"
#include "core/ResourceType.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/ModelPoser.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "hub/BurningPillar.h"
#include "hub/EmptyObjectsPool.h"
#include "hub/GuardAnimationController.h"
#include "hub/GuardMinion.h"
#include "hub/HubWitchersController.h"
#include "hub/Visitor.h"
#include "hub/VisitorAnimations.h"
#include "hub/VisitorsPoolController.h"
#include "hub/Zone.h"

namespace {

constexpr float kGuardSpeed = 3.5f;
constexpr float kVisitorSpeed = 2.6f;
// Shared by visitors and guards as the radius of their navigation agents.
constexpr float kPeopleRadius = 0.4f;

// Each visitor made wears the next of the looks, so a crowd is mixed.
void BuildVisitor(engine::Node& root, Visitor::VisitorType type, int variant) {
    auto& agent = root.AddComponent<engine::NavAgent>();
    agent.speed = kVisitorSpeed;
    agent.radius = kPeopleRadius;
    agent.angularSpeed = 360.0f;
    const CharacterModels::VisitorLook look =
        CharacterModels::Visitor(root, type == Visitor::VisitorType::Woman, variant);
    auto& animator = root.AddComponent<engine::Animator>();
    VisitorAnimations::DeclareParameters(animator);
    // The model is built before the animator exists, so the two are joined by hand here; the guard
    // needs the same link.
    look.poser->animator = &animator;
    auto& animations = root.AddComponent<VisitorAnimations>();
    animations.visitorAnimator = &animator;

    auto& visitor = root.AddComponent<Visitor>();
    visitor.Type = type;
    visitor.agent = &agent;
    visitor.visitorAnimations = &animations;
    visitor.meshRenderers = look.renderers;
    visitor.particleSystemHappy = &HubModels::HappyParticles(root);
}

}  // namespace

// HubContent::Build calls this before it makes the zones. The pools keep addresses taken from
// `assets`, so it has to outlive them.
void HubWorkersContent::BuildPools(engine::Node& parent, GameAssets& assets) {
    DependencyContainer& registry = assets.dependencyContainer;
    auto& witches = parent.CreateChild("HubWitchers").AddComponent<HubWitchersController>();
    witches.witchesStorageSO = &assets.witchesStorage;
    witches.dependencyContainerSO = &registry;
    witches.poolSize = kHubWitchPool;
    // The same four kinds that the cages' lists in HubContent.cpp draw on.
    witches.poolTypes = {ResourceType::Witch_Deer, ResourceType::Witch_Demon, ResourceType::Witch_Wizard,
                         ResourceType::Witch_Wolf};

    auto& visitors = parent.CreateChild("Visitors").AddComponent<VisitorsPoolController>();
    visitors.dependencyContainerSO = &registry;
    visitors.poolSize = kVisitorPool;
    visitors.fillPerFrame = kVisitorsMadePerFrame;
    for (Visitor::VisitorType type : {Visitor::VisitorType::Man, Visitor::VisitorType::Woman}) {
        // Each template owns its counter: the first man gets variant 0 and the second 1, while the
        // women count from 0 on their own. The lambda is mutable so that the count carries over
        // between calls.
        visitors.visitorTemplates.push_back(
            {type, [type, made = 0](engine::Node& root) mutable { BuildVisitor(root, type, made++); }});
    }

    parent.CreateChild("EmptyObjects").AddComponent<EmptyObjectsPool>().dependencyContainerSO = &registry;
}

// `zone.container` must be set beforehand, as the guard becomes its child.
GuardMinion& HubWorkersContent::BuildGuard(Zone& zone, GameAssets& assets, BurningPillar& pillar, glm::vec3 position) {
    engine::Node& node = zone.container->CreateChild("Guard");
    node.SetPosition(position);
    auto& agent = node.AddComponent<engine::NavAgent>();
    agent.speed = kGuardSpeed;
    agent.radius = kPeopleRadius;
    agent.angularSpeed = 360.0f;
    node.AddComponent<engine::BlobShadow>().radius = 0.5f;
    engine::ModelPoser& poser = CharacterModels::Guard(node);
    auto& animator = node.AddComponent<engine::Animator>();
    GuardAnimationController::DeclareParameters(animator);
    poser.animator = &animator;
    auto& animation = node.AddComponent<GuardAnimationController>();
    animation.Animator = &animator;

    auto& guard = node.AddComponent<GuardMinion>();
    guard.dependencyContainerSO = &assets.dependencyContainer;
    guard.agent = &agent;
    guard.guardAnimationController = &animation;
    // The guard refers back to its pillar and zone, so both must exist before it is built.
    guard.ParentBurningPillar = &pillar;
    guard.SetParentZone(&zone);
    return guard;
}
