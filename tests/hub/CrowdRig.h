#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/math/Color.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "hub/GridPoint.h"
#include "hub/HorizontalGrid.h"
#include "hub/Visitor.h"
#include "hub/VisitorAnimations.h"
#include "hub/VisitorsController.h"
#include "hub/VisitorsPoolController.h"

namespace hub_test {

// Walking agents push each other apart within 12 radii, so the spots lie beyond that range and
// every visitor can settle on its own.
constexpr float kVisitorRadius = 0.25f;
constexpr float kSpotSpacing = 3.2f;

inline const engine::Color kManColor = engine::Color::Hex(0x3366CC);
inline const engine::Color kWomanColor = engine::Color::Hex(0xCC3366, 0.8f);

// A visitor of that type: an agent, a two-part model, an animator and the happy particles.
inline engine::Template VisitorTemplate(Visitor::VisitorType type) {
    return [type](engine::Node& root) {
        auto& agent = root.AddComponent<engine::NavAgent>();
        agent.speed = 3.5f;
        agent.radius = kVisitorRadius;
        auto& animator = root.AddComponent<engine::Animator>();
        VisitorAnimations::DeclareParameters(animator);
        auto& animations = root.AddComponent<VisitorAnimations>();
        animations.visitorAnimator = &animator;
        auto& visitor = root.AddComponent<Visitor>();
        visitor.Type = type;
        visitor.agent = &agent;
        visitor.visitorAnimations = &animations;
        const engine::Color look = type == Visitor::VisitorType::Man ? kManColor : kWomanColor;
        for (const char* part : {"Body", "Head"}) {
            auto& renderer = root.CreateChild(part).AddComponent<engine::MeshRenderer>();
            renderer.color = look;
            visitor.meshRenderers.push_back(&renderer);
        }
        visitor.particleSystemHappy = &root.CreateChild("Happy").AddComponent<engine::ParticleSystem>();
    };
}

// The hub's visitor pool with a man's and a woman's template, under `parent`.
inline VisitorsPoolController& BuildVisitorPool(engine::Node& parent, DependencyContainer& registry,
                                                int poolSize = 10) {
    auto& pool = parent.CreateChild("VisitorsPool").AddComponent<VisitorsPoolController>();
    pool.dependencyContainerSO = &registry;
    pool.poolSize = poolSize;
    pool.visitorTemplates = {{Visitor::VisitorType::Man, VisitorTemplate(Visitor::VisitorType::Man)},
                             {Visitor::VisitorType::Woman, VisitorTemplate(Visitor::VisitorType::Woman)}};
    return pool;
}

// A crowd controller with `spots` spots in a row along z around `centre`.
inline VisitorsController& BuildCrowd(engine::Node& parent, DependencyContainer& registry, glm::vec3 centre,
                                      int spots) {
    engine::Node& node = parent.CreateChild("Crowd");
    node.SetPosition(centre);
    auto& grid = node.AddComponent<HorizontalGrid>();
    for (int i = 0; i < spots; ++i) {
        engine::Node& spot = node.CreateChild("Spot");
        spot.SetLocalPosition(
            {0.0f, 0.0f, kSpotSpacing * (static_cast<float>(i) - 0.5f * static_cast<float>(spots - 1))});
        grid.gridPoints.push_back(std::make_unique<GridPoint>(spot));
    }
    auto& crowd = node.AddComponent<VisitorsController>();
    crowd.dependencyContainerSO = &registry;
    crowd.horizontalGrid = &grid;
    return crowd;
}

}  // namespace hub_test
