#include "engine/nav/NavAgent.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/log/Log.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// How far from the mesh an agent may stand to be placed, and a destination may lie to be reached.
const glm::vec3 kPlaceExtents(1.0f, 2.0f, 1.0f);
const glm::vec3 kTargetExtents(5.0f, 5.0f, 5.0f);
// Closer than this to its goal an agent with no stopping distance has arrived.
constexpr float kArriveTolerance = 0.05f;
// Node moves smaller than this are the agent's own rounding, not a move from outside.
constexpr float kMovedFromOutside = 1e-3f;
// How far, in radii, an agent gathers neighbours and walls. A walker steers round those it finds on
// a collision course: eight radii warn it over half a second ahead of anyone walking at it at hub
// speeds, and keep the walls and polygons it gathers few. A standing agent does not steer and needs
// its neighbours only to be pushed out of an overlap, which no neighbour wider than three radii can
// reach from beyond four. In a full hub most agents stand.
constexpr float kWalkingQueryRadii = 8.0f;
constexpr float kStandingQueryRadii = 4.0f;

glm::vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}

bool Pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

NavAgent::~NavAgent() {
    if (world == nullptr) return;
    Leave();
    world->Unregister(*this);
}

void NavAgent::OnEnable() {
    world = NavigationWorld::Of(GetScene());
    if (world == nullptr) {
        Log::Error("NavAgent on '" + GetNode().Name() + "': the scene has no navigation world");
        return;
    }
    world->Register(*this);
    // While a mesh is still building in the background the agent is placed at the next step (or the
    // first call that needs it), the same moment whether or not the build has finished. It is often
    // enabled where it was parked and moved to its spot in the same frame: no fault yet.
    if (!world->BuildsPending()) Place(GetNode().Position(), false);
}

void NavAgent::OnDisable() {
    wantsPath = false;
    if (world == nullptr) return;
    Leave();
    world->Unregister(*this);
    world = nullptr;
}

bool NavAgent::Place(const glm::vec3& position, bool warn) {
    dtPolyRef ref = 0;
    glm::vec3 point(0.0f);
    NavArea* found = world->FindArea(position, kPlaceExtents, NavigationWorld::kAllAreas, &ref, &point);
    if (found == nullptr) {
        if (warn && !warnedOffMesh) {
            Log::Warning("NavAgent on '" + GetNode().Name() + "': no navigation mesh near its position");
            warnedOffMesh = true;
        }
        return false;
    }
    dtCrowdAgentParams params{};
    params.radius = radius;
    params.height = height;
    params.maxSpeed = speed;
    params.maxAcceleration = acceleration;
    params.collisionQueryRange = radius * (wantsPath ? kWalkingQueryRadii : kStandingQueryRadii);
    params.pathOptimizationRange = radius * 30.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    params.separationWeight = 2.0f;
    params.userData = this;
    int added = found->Crowd()->addAgent(&point.x, &params);
    if (added < 0 && world->GrowCrowd(*found)) added = found->Crowd()->addAgent(&point.x, &params);
    if (added < 0) {
        if (!warnedOffMesh) {
            Log::Error("NavAgent on '" + GetNode().Name() + "': the crowd of area '" + found->Name() +
                       "' is full");
            warnedOffMesh = true;
        }
        return false;
    }
    area = found;
    index = added;
    warnedOffMesh = false;
    resting = false;
    stoodStill = false;
    crowdAgent = found->Crowd()->getEditableAgent(added);
    crowdPosition = ToVec(crowdAgent->npos);
    crowdPoly = crowdAgent->corridor.getFirstPoly();
    GetNode().SetPosition(point);
    writtenPosition = GetNode().Position();
    if (wantsPath && !Request(destination)) wantsPath = false;
    return true;
}

void NavAgent::Leave() {
    if (area != nullptr) area->Crowd()->removeAgent(index);
    area = nullptr;
    index = -1;
    crowdAgent = nullptr;
    resting = false;
    stoodStill = false;
}

bool NavAgent::Request(const glm::vec3& target) {
    dtPolyRef ref = 0;
    glm::vec3 point(0.0f);
    if (!area->FindNearestPoint(target, kTargetExtents, ref, point)) return false;
    destination = point;
    const dtCrowdAgent* self = crowdAgent;
    if (glm::distance(ToVec(self->npos), point) <= std::max(stoppingDistance, kArriveTolerance)) {
        // Already there: stand rather than start a path of no length.
        Stop();
        remaining = glm::distance(ToVec(self->npos), point);
        Arrive(ToVec(self->npos));
        return true;
    }
    wantsPath = true;
    return area->Crowd()->requestMoveTarget(index, ref, &point.x);
}

bool NavAgent::SetDestination(const glm::vec3& target) {
    if (area == nullptr && world != nullptr && world->BuildsPending()) world->InstallPending();
    // Moved onto a mesh since it was enabled: it stands there now.
    if (area == nullptr && world != nullptr && IsActiveAndEnabled()) Place(GetNode().Position(), false);
    if (area == nullptr || !IsActiveAndEnabled()) {
        if (!warnedOffMesh) {
            Log::Warning("NavAgent on '" + GetNode().Name() +
                         "': SetDestination needs an agent on a navigation mesh");
            warnedOffMesh = true;
        }
        return false;
    }
    // The same destination again (callers repeat it every frame) keeps the running path, or the
    // stand once it was reached and the agent has not been pushed away since.
    if (glm::distance(target, requested) < 1e-3f) {
        if (wantsPath) return true;
        if (arrived && glm::distance(ToVec(crowdAgent->npos), arrivedAt) < 1e-3f) return true;
    }
    if (wantsPath && glm::distance(target, destination) < 1e-3f) return true;
    requested = target;
    if (!Request(target)) {
        Stop();
        return false;
    }
    return true;
}

void NavAgent::Arrive(const glm::vec3& at) {
    arrived = true;
    arrivedAt = at;
}

void NavAgent::Stop() {
    arrived = false;
    wantsPath = false;
    remaining = 0.0f;
    if (area == nullptr) return;
    area->Crowd()->resetMoveTarget(index);
    dtCrowdAgent* self = crowdAgent;
    for (float* v : {self->vel, self->nvel, self->dvel})
        v[0] = v[1] = v[2] = 0.0f;
}

void NavAgent::ResetPath() {
    Stop();
}

bool NavAgent::Warp(const glm::vec3& position) {
    if (world == nullptr || !IsActiveAndEnabled()) return false;
    if (world->FindArea(position, kPlaceExtents, NavigationWorld::kAllAreas) == nullptr) return false;
    Leave();
    wantsPath = false;
    remaining = 0.0f;
    return Place(position, true);
}

bool NavAgent::HasPath() const {
    return area != nullptr && wantsPath && crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavAgent::PathPending() const {
    return area != nullptr && wantsPath && Pending(crowdAgent->targetState);
}

glm::vec3 NavAgent::Velocity() const {
    if (area == nullptr) return glm::vec3(0.0f);
    return ToVec(crowdAgent->vel);
}

float NavAgent::RemainingDistance() const {
    return remaining;
}

void NavAgent::BeforeCrowd() {
    if (!IsActiveAndEnabled()) return;
    if (area == nullptr) {
        Place(GetNode().Position(), true);
        return;
    }
    const glm::vec3 now = GetNode().Position();
    if (now != writtenPosition) {
        // Even a nudge too small to follow is undone after the update, which a resting agent skips.
        stoodStill = false;
        if (glm::distance(now, writtenPosition) > kMovedFromOutside) {
            // Moved by the game (placed at a spawn point, carried by a parent): the agent follows, and
            // keeps walking to its destination from there.
            Leave();
            if (!Place(now, true)) return;
        }
    }
    dtCrowd* crowd = area->Crowd();
    const dtCrowdAgentParams& current = crowdAgent->params;
    dtCrowdAgentParams params = current;
    params.radius = radius;
    params.height = height;
    params.maxSpeed = speed;
    params.maxAcceleration = acceleration;
    const float range = radius * (wantsPath ? kWalkingQueryRadii : kStandingQueryRadii);
    if (params.collisionQueryRange != range) {
        params.collisionQueryRange = range;
        // The walls it knows were gathered for the other range.
        crowdAgent->boundary.reset();
    }
    if (params.radius != current.radius || params.height != current.height ||
        params.maxSpeed != current.maxSpeed || params.maxAcceleration != current.maxAcceleration ||
        params.collisionQueryRange != current.collisionQueryRange)
        stoodStill = false;
    crowd->updateAgentParameters(index, &params);
}

bool NavAgent::CanRest(const dtCrowdAgent& self) const {
    return stoodStill && !wantsPath && (resting || self.state == DT_CROWDAGENT_STATE_WALKING);
}

void NavAgent::SetResting(bool rest) {
    if (rest == resting) return;
    resting = rest;
    dtCrowdAgent* self = crowdAgent;
    restingRange = self->params.collisionQueryRange;
    // The crowd updates walking agents only. A resting one stays in its neighbour grid: walkers
    // avoid it and are pushed back by it, and it wakes before anything moving comes near.
    self->state = rest ? DT_CROWDAGENT_STATE_INVALID : DT_CROWDAGENT_STATE_WALKING;
}

void NavAgent::AfterCrowd(float deltaTime) {
    // A resting agent was not moved, and its node already stands where the crowd has it.
    if (area == nullptr || !IsActiveAndEnabled() || resting) return;
    const dtCrowdAgent* self = crowdAgent;
    const bool stood = !wantsPath;  // the update found it without a target
    if (wantsPath) {
        if (self->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            Stop();
        } else if (self->targetState == DT_CROWDAGENT_TARGET_VALID) {
            // Along the corners the crowd steers by, then on to the end of the corridor.
            glm::vec3 at = ToVec(self->npos);
            float along = 0.0f;
            bool reachedEnd = false;
            for (int i = 0; i < self->ncorners; ++i) {
                const glm::vec3 corner = ToVec(&self->cornerVerts[i * 3]);
                along += glm::distance(at, corner);
                at = corner;
                if (self->cornerFlags[i] & DT_STRAIGHTPATH_END) reachedEnd = true;
            }
            if (!reachedEnd) along += glm::distance(at, ToVec(self->corridor.getTarget()));
            remaining = along;
            if (remaining <= std::max(stoppingDistance, kArriveTolerance)) {
                Stop();
                remaining = along;
                Arrive(ToVec(self->npos));
            }
        } else {
            remaining = glm::distance(ToVec(self->npos), destination);
        }
    }
    Node& node = GetNode();
    const glm::vec3 at = ToVec(self->npos);
    node.SetPosition(at);
    writtenPosition = node.Position();
    Turn(ToVec(self->vel), deltaTime);
    const glm::vec3 zero(0.0f);
    stoodStill = stood && self->targetState == DT_CROWDAGENT_TARGET_NONE && at == crowdPosition &&
                 self->corridor.getFirstPoly() == crowdPoly && ToVec(self->vel) == zero &&
                 ToVec(self->nvel) == zero && ToVec(self->dvel) == zero;
    crowdPosition = at;
    crowdPoly = self->corridor.getFirstPoly();
}

void NavAgent::Turn(const glm::vec3& velocity, float deltaTime) {
    const glm::vec2 flat(velocity.x, velocity.z);
    if (angularSpeed <= 0.0f || glm::dot(flat, flat) < 1e-6f) return;
    Node& node = GetNode();
    const glm::vec3 forward = node.Forward();
    const float current = glm::degrees(std::atan2(forward.x, forward.z));
    const float wanted = glm::degrees(std::atan2(flat.x, flat.y));
    float turn = std::remainder(wanted - current, 360.0f);
    const float most = angularSpeed * deltaTime;
    turn = std::clamp(turn, -most, most);
    node.SetRotation(glm::angleAxis(glm::radians(current + turn), glm::vec3(0, 1, 0)));
}

}  // namespace engine
