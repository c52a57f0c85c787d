#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

struct dtCrowdAgent;

namespace engine {

class NavArea;
class NavigationWorld;

// A crowd agent that moves its node over the navigation mesh. While enabled on an active node it is
// placed on the nearest mesh (of any area) around its node; until a mesh is there it is not on the
// mesh and is retried every step. The node's position follows the agent; moving the node from
// outside moves the agent there (destination kept).
//
// Arrival: once the remaining distance is within `stoppingDistance` the agent drops its path and
// stands with a velocity of exactly zero.
class NavAgent : public Component {
public:
    ~NavAgent() override;

    float speed = 3.5f;
    float angularSpeed = 120.0f;  // degrees per second towards the velocity; 0 never turns
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    int avoidancePriority = 50;  // lower is more important; the most important of its neighbours
                                 // goes straight, the others steer round it

    // Asks for a path to the nearest mesh point of `target`. False when the agent is not on a mesh or
    // no mesh is near the target.
    bool SetDestination(const glm::vec3& target);
    // Drops the path; the agent brakes and stands.
    void ResetPath();
    // Puts the agent at the nearest mesh point of `position` (any area) without a path.
    bool Warp(const glm::vec3& position);

    bool IsOnNavMesh() const { return area != nullptr; }
    bool HasPath() const;
    bool PathPending() const;
    const glm::vec3& Destination() const { return destination; }
    // Exactly zero while standing.
    glm::vec3 Velocity() const;
    // Along the path to the destination; 0 without a path.
    float RemainingDistance() const;
    // Left out of the crowd's update this step: it stands where the last update left it and nothing
    // that moves is near enough to push it. It is still an obstacle to the others.
    bool IsResting() const { return resting; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;

    // Off the mesh, `warn` logs it (once until placed): in the simulation phase, when whoever
    // enabled the agent has had the frame to put it where it belongs.
    bool Place(const glm::vec3& position, bool warn);
    void Leave();
    bool Request(const glm::vec3& target);
    void Stop();
    // Stands at the requested destination: asking for it again from here changes nothing.
    void Arrive(const glm::vec3& at);
    void BeforeCrowd();
    void AfterCrowd(float deltaTime);
    // Stood through the last crowd update without moving and nothing about it changed since, so an
    // update now would leave it as it is, unless a neighbour moves.
    bool CanRest(const dtCrowdAgent& self) const;
    void SetResting(bool rest);
    void Turn(const glm::vec3& velocity, float deltaTime);

    NavigationWorld* world = nullptr;
    NavArea* area = nullptr;
    int index = -1;                      // in the area's crowd
    dtCrowdAgent* crowdAgent = nullptr;  // the crowd's record of it, while in a crowd
    bool wantsPath = false;
    bool warnedOffMesh = false;
    glm::vec3 destination{0.0f};
    glm::vec3 requested{0.0f};  // what the caller last asked for, before snapping to the mesh
    bool arrived = false;
    glm::vec3 arrivedAt{0.0f};
    glm::vec3 writtenPosition{0.0f};
    float remaining = 0.0f;
    bool resting = false;
    float restingRange = 0.0f;      // its neighbour range when it went to rest
    bool stoodStill = false;        // the last update found it standing and left it in place
    glm::vec3 crowdPosition{0.0f};  // where the crowd had it after the last update
    unsigned int crowdPoly = 0;
};

}  // namespace engine
