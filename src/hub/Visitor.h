#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
class NavAgent;
class ParticleSystem;
}  // namespace engine
class GridPoint;
class VisitorAnimations;

// One visitor of a burning's crowd: placed 10 units to the side of its spot, it fades in, walks
// there and watches; dismissed, it waits, walks back fading out and returns to the pool.
class Visitor : public engine::Component {
public:
    enum class VisitorType { Man = 0, Woman = 1 };

    static constexpr float kPlaceOffset = 10.0f;
    static constexpr float kFadeLineX = -10.0f;
    static constexpr float kArrived = 0.2f;
    // Faces +x, towards a pillar east of its crowd, unless the crowd says where to look.
    static constexpr float kWatchingYaw = 90.0f;

    VisitorType Type = VisitorType::Man;
    float delayLeave = 1.0f;
    engine::ParticleSystem* particleSystemHappy = nullptr;
    engine::NavAgent* agent = nullptr;
    VisitorAnimations* visitorAnimations = nullptr;
    // Models of the visitor whose colour fades; each gets its own colour when created.
    std::vector<engine::MeshRenderer*> meshRenderers;
    std::string colorShaderKey = "_Color";

    static constexpr std::array<float, 11> animStates{0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f,
                                                      0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    static constexpr std::array<float, 7> animWalkStates{0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};

    void OnEnable() override;
    void LateUpdate() override;

    void SetBusy(bool busy, GridPoint* spot);
    void Leave();
    void PlayParticle();
    void Prepare();
    // The yaw (degrees) it takes while standing at its spot.
    void SetWatchingYaw(float yaw) { watchingYaw = yaw; }

    bool IsBusy() const { return isBusy; }
    GridPoint* TargetGridPoint() const { return targetGridPoint; }
    const glm::vec3& StartPosition() const { return startPosition; }
    float Delayed() const { return delayed; }

private:
    // Keeps each model's own colour; the fade changes only how see-through it is.
    void Awake() override;
    engine::Routine VisitorAnimationScenario();
    void DrawWalkStyle();
    void WalkTo(const glm::vec3& target);
    void Fade(float dt);

    bool isBusy = false;
    float targetAnimation = 0.0f;
    GridPoint* targetGridPoint = nullptr;
    glm::vec3 startPosition{0.0f};
    float distanceToTarget = 0.0f;
    float delayed = 0.0f;
    float watchingYaw = kWatchingYaw;
    engine::RoutineHandle idleRoutine;
    std::vector<engine::Color> baseColors;
    float fadeAlpha = 1.0f;
    float writtenAlpha = -1.0f;  // what the renderers were last given; none yet
};
