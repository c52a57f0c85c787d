#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "core/ResourceType.h"
#include "core/StateMachine.h"
#include "engine/scene/Component.h"

namespace engine {
class NavAgent;
}
class Cage;
class DependencyContainer;
class GridPoint;
class GuardMinion;
class WitchAnimationController;
class WitchInHubBaseState;
class WitchInHubMoveFireState;

// A caught witch in the hub: standing on her cage spot, following her guard, or tied to a pillar.
// Pooled by HubWitchersController; active exactly while busy.
class WitchInHub : public engine::Component {
public:
    // Avoidance priorities (lower is more important): a witch on her way out of a crowded cage goes
    // first, the ones standing on their spots step aside.
    static constexpr int kStandingPriority = 50;
    static constexpr int kFollowingPriority = 10;

    WitchInHub();
    ~WitchInHub() override;

    DependencyContainer* DependencyContainerSO = nullptr;
    ::ResourceType ResourceType = ::ResourceType::Witch_Deer;
    engine::NavAgent* agent = nullptr;
    ::WitchAnimationController* WitchAnimationController = nullptr;

    void LateUpdate() override;

    // A fresh machine with fresh states, started in the base state.
    void Prepare();
    void SetBusy(bool busy, GridPoint* point, Cage* cage);
    void SetCatchFor(GuardMinion* guard);
    // Starts following the claiming guard, if any.
    void FollowAtGuard();
    void SetAgentTarget(const glm::vec3& position, float stoppingDistance);
    void ClearAgentTarget();
    // Clears the path first, then switches the agent.
    void SetAgentEnabled(bool enabled);
    void SetGridPoint(GridPoint* point) { CurrencyGridPoint = point; }

    float MoveSpeed() const;
    bool IsBusy() const { return isBusy; }

    ::StateMachine* StateMachine() const { return stateMachine.get(); }
    WitchInHubBaseState* BaseState() const { return baseState.get(); }
    WitchInHubMoveFireState* MoveFireState() const { return moveFireState.get(); }

    Cage* ParentCage = nullptr;
    GridPoint* CurrencyGridPoint = nullptr;
    GuardMinion* TargetMinion = nullptr;

private:
    bool isBusy = false;
    bool prepared = false;
    std::unique_ptr<::StateMachine> stateMachine;
    std::unique_ptr<WitchInHubBaseState> baseState;
    std::unique_ptr<WitchInHubMoveFireState> moveFireState;
};
