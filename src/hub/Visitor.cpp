/*
 * Drives one crowd visitor from frame to frame. SetBusy switches it on with a spot and notes where
 * it stands; LateUpdate then walks it to that spot and, once Leave has cleared the spot, counts
 * down a delay and walks it back to the noted place, where it releases itself. A separate routine
 * varies the idle pose, while the fade depends on world x alone, whichever way the visitor walks.
 */
#include "hub/Visitor.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/nav/NavAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "hub/GridPoint.h"
#include "hub/VisitorAnimations.h"

namespace {

// Multiplied by dt this gives the share of the remaining gap one frame closes: 0.2 at dt 0.02, and
// the whole gap from dt 0.1 on.
constexpr float kFadeRate = 10.0f;
constexpr float kIdleMinSeconds = 1.0f;
constexpr float kIdleMaxSeconds = 5.0f;

}  // namespace

void Visitor::Awake() {
    baseColors.clear();
    baseColors.reserve(meshRenderers.size());
    // A null model still takes a slot, so that index i means the same model in both lists when
    // Fade runs.
    for (const engine::MeshRenderer* renderer : meshRenderers)
        baseColors.push_back(renderer != nullptr ? renderer->color : engine::Color::White());
}

void Visitor::OnEnable() {
    StopRoutine(idleRoutine);
    idleRoutine = StartRoutine(VisitorAnimationScenario());
}

engine::Routine Visitor::VisitorAnimationScenario() {
    for (;;) {
        engine::Random& random = GetScene().Rng();
        targetAnimation =
            animStates[static_cast<std::size_t>(random.Range(0, static_cast<int>(animStates.size())))];
        if (visitorAnimations != nullptr) visitorAnimations->SetBlendIdle(targetAnimation);
        co_await engine::WaitSeconds{random.Range(kIdleMinSeconds, kIdleMaxSeconds)};
    }
}

void Visitor::LateUpdate() {
    const float dt = GetScene().Time().DeltaTime();
    engine::Node& node = GetNode();
    if (visitorAnimations != nullptr && agent != nullptr) {
        const float moving = glm::length(agent->Velocity());
        visitorAnimations->SetBlendMove(agent->speed > 0.0f ? std::clamp(moving / agent->speed, 0.0f, 1.0f)
                                                            : 0.0f);
    }
    if (targetGridPoint != nullptr) {
        if (targetGridPoint->PointTransform != nullptr) {
            const glm::vec3 spot = targetGridPoint->PointTransform->Position();
            distanceToTarget = glm::distance(node.Position(), spot);
            if (distanceToTarget < kArrived) node.SetEulerAngles({0.0f, watchingYaw, 0.0f});
            WalkTo(spot);
        }
    } else {
        // Prepare fills the delay when the visitor is called, but it runs down only here, with no
        // spot held, so the wait starts at Leave.
        delayed -= dt;
        if (delayed <= 0.0f) {
            WalkTo(startPosition);
            distanceToTarget = glm::distance(node.Position(), startPosition);
            if (distanceToTarget < kArrived) {
                SetBusy(false, nullptr);
                return;
            }
        }
    }
    Fade(dt);
}

void Visitor::Fade(float dt) {
    const float target = GetNode().Position().x > kFadeLineX ? 1.0f : 0.0f;
    fadeAlpha += (target - fadeAlpha) * std::clamp(dt * kFadeRate, 0.0f, 1.0f);
    if (fadeAlpha == writtenAlpha) return;  // settled: the renderers have it already
    writtenAlpha = fadeAlpha;
    for (std::size_t i = 0; i < meshRenderers.size() && i < baseColors.size(); ++i) {
        if (meshRenderers[i] == nullptr) continue;
        const engine::Color& base = baseColors[i];
        meshRenderers[i]->SetColor(colorShaderKey, base.WithAlpha(base.a * fadeAlpha));
    }
}

// Position the node before calling: its place at this moment becomes the one it walks back to. The
// old spot is released unless it is also the new one, which would lose the mark its caller has
// just set.
void Visitor::SetBusy(bool busy, GridPoint* spot) {
    isBusy = busy;
    GetNode().SetActive(busy);
    if (targetGridPoint != nullptr && targetGridPoint != spot) targetGridPoint->SetBusy(false);
    targetGridPoint = spot;
    startPosition = GetNode().Position();
    DrawWalkStyle();
}

// isBusy stays true, so the pool cannot hand the visitor out while it walks home; the spot is free
// at once.
void Visitor::Leave() {
    if (targetGridPoint != nullptr) targetGridPoint->SetBusy(false);
    targetGridPoint = nullptr;
    DrawWalkStyle();
}

void Visitor::PlayParticle() {
    if (particleSystemHappy != nullptr) particleSystemHappy->Play();
}

void Visitor::Prepare() {
    delayed = delayLeave;
}

void Visitor::DrawWalkStyle() {
    if (visitorAnimations == nullptr) return;
    const int pick = GetScene().Rng().Range(0, static_cast<int>(animWalkStates.size()));
    visitorAnimations->SetBlendWalk(animWalkStates[static_cast<std::size_t>(pick)]);
}

// LateUpdate repeats the request while the visitor walks, so one dropped here, say while the agent
// is off the mesh, is made up later.
void Visitor::WalkTo(const glm::vec3& target) {
    if (agent == nullptr || !agent->IsActiveAndEnabled() || !agent->IsOnNavMesh() || !IsActiveAndEnabled())
        return;
    agent->stoppingDistance = 0.0f;
    agent->SetDestination(target);
}
