#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/StateMachine.h"
#include "engine/scene/Component.h"

namespace engine {
class NavAgent;
class Node;
}  // namespace engine
class BurningPillar;
class DependencyContainer;
class FirePersonalBaseState;
class FirePersonalSetFireState;
class GridPoint;
class GuardAnimationController;

// A hired fire staff member: fetches a torch at the torch place, waits at its post, and lights the
// first loaded pillar that nobody has claimed, then fetches the next torch. It works on unseen while
// the hero's lighting close-up is live, so that the shot shows the hero alone at the pillar.
class FirePersonal : public engine::Component {
public:
    static constexpr glm::vec3 kPostEuler{0.0f, 180.0f, 0.0f};

    FirePersonal();
    ~FirePersonal() override;

    DependencyContainer* DependencyContainerSO = nullptr;
    engine::NavAgent* agent = nullptr;
    // The torch that flies (hidden while none does) and the hand it leaves from.
    engine::Node* ThrowObject = nullptr;
    engine::Node* RightHand = nullptr;
    GuardAnimationController* AnimationController = nullptr;
    // The torch held in the hand.
    engine::Node* torchTransform = nullptr;

    void Awake() override;
    void LateUpdate() override;

    // Hired onto `post`: shown, a fresh state machine in the base state, empty-handed.
    void Prepare(::GridPoint& post);
    void TakeTorch(bool take);
    // Both act only on an enabled agent of a live member.
    void SetDestinationAgent(const glm::vec3& position, float stoppingDistance);
    void ClearPath();
    // None releases the claim on the previous target.
    void SetTargetBurningPillar(BurningPillar* pillar);
    // Back into the pool.
    void Reserve();
    void SetPersonPriority(int priority);

    bool IsBusy() const;
    float MoveSpeed() const;
    bool TorchInHand() const;
    int PriorityAgent() const;
    BurningPillar* TargetBurningPillar() const { return targetBurningPillar; }
    ::GridPoint* GridPoint() const { return gridPoint; }

    ::StateMachine* StateMachine() const { return stateMachine.get(); }
    FirePersonalBaseState* BaseState() const { return baseState.get(); }
    FirePersonalSetFireState* SetFireState() const { return setFireState.get(); }

private:
    bool AgentUsable() const;
    void KeepOutOfCloseUp();

    // Its model's meshes and its shadow, switched off together.
    std::vector<engine::Component*> looks;
    bool drawn = true;

    BurningPillar* targetBurningPillar = nullptr;
    ::GridPoint* gridPoint = nullptr;
    std::unique_ptr<::StateMachine> stateMachine;
    std::unique_ptr<FirePersonalBaseState> baseState;
    std::unique_ptr<FirePersonalSetFireState> setFireState;
};
