#include "engine/nav/NavigationWorld.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>

#include <glm/geometric.hpp>

#include "engine/log/Log.h"
#include "engine/nav/NavAgent.h"

namespace engine {

static_assert(std::is_same_v<dtPolyRef, unsigned int>, "NavigationWorld passes poly refs as unsigned int");

namespace {

constexpr int kMaxPathPolys = 256;
const glm::vec3 kPathEndExtents(2.0f, 2.0f, 2.0f);
// Still agents wake a little beyond their neighbour range, so rounding never decides.
constexpr float kRestWakeMargin = 1.01f;
// A walker steers round a neighbour whose course comes this much closer than touching.
constexpr float kSteerMargin = 0.5f;
// Steps between a walker's looks for a shortcut along its path.
constexpr unsigned int kShortcutEvery = 4;

// Whether `other`, going on as it goes, comes near `self` going where it wants within `horizon`
// seconds.
bool OnCollisionCourse(const dtCrowdAgent& self, const dtCrowdAgent& other, float horizon) {
    const float px = other.npos[0] - self.npos[0];
    const float pz = other.npos[2] - self.npos[2];
    const float vx = other.vel[0] - self.dvel[0];
    const float vz = other.vel[2] - self.dvel[2];
    const float closing = vx * vx + vz * vz;
    const float t = closing > 1e-6f ? std::clamp(-(px * vx + pz * vz) / closing, 0.0f, horizon) : 0.0f;
    const float dx = px + vx * t;
    const float dz = pz + vz * t;
    const float reach = self.params.radius + other.params.radius + kSteerMargin;
    return dx * dx + dz * dz < reach * reach;
}

std::vector<NavigationWorld*>& Worlds() {
    static std::vector<NavigationWorld*> worlds;
    return worlds;
}

unsigned short IncludeFlags(int areaMask) {
    return static_cast<unsigned short>(areaMask & 0xffff);
}

}  // namespace

NavigationWorld::NavigationWorld(Scene& owner, NavBuildSettings buildSettings)
    : scene(owner), settings(buildSettings) {
    Worlds().push_back(this);
    scene.AddSystem(FramePhase::Simulation, *this);
    pathPolys.resize(kMaxPathPolys);
    pathFlags.resize(NavPath::kMaxCorners);
    pathRefs.resize(NavPath::kMaxCorners);
    // Room for as many agents as a crowd starts with, so that agents joining in play allocate nothing
    // (Register sizes the rest lists by this list).
    agents.reserve(static_cast<std::size_t>(std::max(0, settings.maxAgentsPerArea)));
}

NavigationWorld::~NavigationWorld() {
    scene.RemoveSystem(*this);
    auto& worlds = Worlds();
    worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
    for (NavAgent* agent : agents) {
        agent->Leave();
        agent->world = nullptr;
    }
}

NavigationWorld* NavigationWorld::Of(const Scene& scene) {
    for (NavigationWorld* w : Worlds()) {
        if (&w->scene == &scene) return w;
    }
    return nullptr;
}

bool NavigationWorld::BuildArea(std::string_view name, const NavAreaGeometry& geometry) {
    InstallPending();
    return Install(name, *NavMeshBaker::Get(geometry, settings));
}

void NavigationWorld::BuildAreaInBackground(std::string_view name, const NavAreaGeometry& geometry) {
    pending.push_back({std::string(name), NavMeshBaker::Bake(geometry, settings)});
}

void NavigationWorld::PrepareArea(const NavAreaGeometry& geometry) const {
    NavMeshBaker::Prepare(geometry, settings);
}

void NavigationWorld::InstallPending() const {
    // Taken first: installing places agents, which query again.
    std::vector<PendingArea> ready;
    ready.swap(pending);
    for (const PendingArea& area : ready)
        Install(area.name, *area.mesh.get());
}

bool NavigationWorld::Install(std::string_view name, const NavMeshData& data) const {
    auto fresh = std::make_unique<NavArea>(std::string(name), settings);
    const bool built = fresh->Install(data);
    auto existing =
        std::find_if(areas.begin(), areas.end(), [&](const auto& a) { return a->Name() == name; });
    if (existing != areas.end()) {
        for (NavAgent* agent : agents) {
            if (agent->area == existing->get()) agent->Leave();
        }
        if (built) {
            *existing = std::move(fresh);
        } else {
            areas.erase(existing);
        }
    } else if (built) {
        areas.push_back(std::move(fresh));
    }
    // Agents that lost their mesh (or never had one) stand on the new one at once.
    for (NavAgent* agent : agents) {
        if (agent->area == nullptr && agent->IsActiveAndEnabled())
            agent->Place(agent->GetNode().Position(), false);
    }
    return built;
}

bool NavigationWorld::GrowCrowd(NavArea& area) {
    if (!area.GrowCrowd()) return false;
    // The old crowd went with its agents; each joins the new one where it stood.
    for (NavAgent* agent : agents) {
        if (agent->area != &area) continue;
        agent->area = nullptr;
        agent->index = -1;
        agent->crowdAgent = nullptr;
        agent->Place(agent->GetNode().Position(), true);
    }
    return true;
}

void NavigationWorld::RemoveArea(std::string_view name) {
    InstallPending();
    auto existing =
        std::find_if(areas.begin(), areas.end(), [&](const auto& a) { return a->Name() == name; });
    if (existing == areas.end()) return;
    for (NavAgent* agent : agents) {
        if (agent->area == existing->get()) agent->Leave();
    }
    areas.erase(existing);
}

bool NavigationWorld::HasArea(std::string_view name) const {
    InstallPending();
    return std::any_of(areas.begin(), areas.end(), [&](const auto& a) { return a->Name() == name; });
}

NavArea* NavigationWorld::FindArea(const glm::vec3& position, const glm::vec3& halfExtents, int areaMask,
                                   unsigned int* polyRef, glm::vec3* nearest) const {
    InstallPending();
    dtQueryFilter filter;
    filter.setIncludeFlags(IncludeFlags(areaMask));
    NavArea* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& area : areas) {
        const glm::vec3& lo = area->BoundsMin();
        const glm::vec3& hi = area->BoundsMax();
        if (glm::any(glm::lessThan(position + halfExtents, lo)) ||
            glm::any(glm::greaterThan(position - halfExtents, hi)))
            continue;
        dtPolyRef ref = 0;
        glm::vec3 point(0.0f);
        area->Query()->findNearestPoly(&position.x, &halfExtents.x, &filter, &ref, &point.x);
        if (ref == 0) continue;
        const float distance = glm::distance(point, position);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = area.get();
            if (polyRef) *polyRef = ref;
            if (nearest) *nearest = point;
        }
    }
    return best;
}

bool NavigationWorld::SamplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance,
                                     int areaMask) const {
    hit = NavMeshHit{};
    glm::vec3 point(0.0f);
    if (maxDistance <= 0.0f || FindArea(source, glm::vec3(maxDistance), areaMask, nullptr, &point) == nullptr)
        return false;
    const float distance = glm::distance(point, source);
    if (distance > maxDistance) return false;
    hit.hit = true;
    hit.position = point;
    hit.distance = distance;
    return true;
}

bool NavigationWorld::CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask,
                                    NavPath& path) const {
    path.Clear();
    dtPolyRef startRef = 0, endRef = 0;
    glm::vec3 start(0.0f), end(0.0f);
    NavArea* area = FindArea(from, kPathEndExtents, areaMask, &startRef, &start);
    if (area == nullptr) return false;
    dtQueryFilter filter;
    filter.setIncludeFlags(IncludeFlags(areaMask));
    dtNavMeshQuery* query = area->Query();
    query->findNearestPoly(&to.x, &kPathEndExtents.x, &filter, &endRef, &end.x);
    if (endRef == 0) return false;

    int polyCount = 0;
    query->findPath(startRef, endRef, &start.x, &end.x, &filter, pathPolys.data(), &polyCount, kMaxPathPolys);
    if (polyCount == 0) return false;
    const bool partial = pathPolys[polyCount - 1] != endRef;
    if (partial) query->closestPointOnPoly(pathPolys[polyCount - 1], &end.x, &end.x, nullptr);

    int cornerCount = 0;
    path.corners.resize(NavPath::kMaxCorners);
    query->findStraightPath(&start.x, &end.x, pathPolys.data(), polyCount, &path.corners[0].x,
                            pathFlags.data(), pathRefs.data(), &cornerCount, NavPath::kMaxCorners);
    path.corners.resize(cornerCount);
    if (cornerCount == 0) return false;
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return true;
}

void NavigationWorld::Register(NavAgent& agent) {
    if (std::find(agents.begin(), agents.end(), &agent) == agents.end()) agents.push_back(&agent);
    // Each agent is in one of the rest lists once a step: room for all of them, made here (as the
    // list of agents grows) and not during a step.
    moving.reserve(agents.capacity());
    still.reserve(agents.capacity());
}

void NavigationWorld::Unregister(NavAgent& agent) {
    agents.erase(std::remove(agents.begin(), agents.end(), &agent), agents.end());
}

void NavigationWorld::Step(float deltaTime) {
    InstallPending();
    for (NavAgent* agent : agents)
        agent->BeforeCrowd();
    ChooseUpdateFlags();
    LetStillAgentsRest();
    ++steps;
    for (const auto& area : areas)
        area->Crowd()->update(deltaTime, nullptr);
    for (NavAgent* agent : agents)
        agent->AfterCrowd(deltaTime);
}

// A resting agent keeps the neighbours it had when it last took part in an update. The crowd would
// have gathered them again since, from agents that did not move (anything that moves near it wakes
// it), so those still there are the ones that have not left its range or the crowd.
bool NavigationWorld::StillNear(const dtCrowdAgent& self, const dtCrowdAgent& other, float range) {
    if (!other.active) return false;
    const float dx = self.npos[0] - other.npos[0];
    const float dz = self.npos[2] - other.npos[2];
    return std::abs(self.npos[1] - other.npos[1]) < (self.params.height + other.params.height) / 2.0f &&
           dx * dx + dz * dz <= range * range;
}

void NavigationWorld::ChooseUpdateFlags() {
    // DetourCrowd avoids every neighbour alike. A walker steers round the neighbours no more
    // important than itself whose course meets its own within the avoidance horizon, and goes
    // straight along its path otherwise: the more important ones leave the steering to the others,
    // and the path keeps clear of walls. Standing agents do not steer at all.
    // Avoidance only, no separation force: separation keeps a walker about twelve radii off anyone
    // standing, so nobody could reach a spot beside a standing neighbour (a crowd, a cage).
    constexpr unsigned char kSteering = DT_CROWD_OBSTACLE_AVOIDANCE;
    constexpr unsigned char kShortcut = DT_CROWD_OPTIMIZE_VIS;
    for (NavAgent* agent : agents) {
        if (agent->area == nullptr) continue;
        dtCrowd* crowd = agent->area->Crowd();
        dtCrowdAgent* self = agent->crowdAgent;
        bool steer = false;
        if (agent->wantsPath) {
            const float horizon =
                crowd->getObstacleAvoidanceParams(self->params.obstacleAvoidanceType)->horizTime;
            // Nobody is met past the goal: a neighbour standing just beyond it would otherwise hold
            // the walker off short of it for good.
            const float timeToGoal =
                self->params.maxSpeed > 0.0f ? agent->remaining / self->params.maxSpeed : horizon;
            for (int i = 0; i < self->nneis && !steer; ++i) {
                const dtCrowdAgent* other = crowd->getAgent(self->neis[i].idx);
                // The list is the last update's: an agent removed since has no owner left to ask.
                if (!other->active) continue;
                if (agent->resting && !StillNear(*self, *other, agent->restingRange)) continue;
                const auto* owner = static_cast<const NavAgent*>(other->params.userData);
                steer = owner->avoidancePriority <= agent->avoidancePriority &&
                        OnCollisionCourse(*self, *other, std::min(horizon, timeToGoal));
            }
        }
        // The shortcut by line of sight is a raycast as long as the optimisation range; a walker takes
        // it every few steps, in turn with the others.
        const bool shortcut = (static_cast<unsigned int>(agent->index) + steps) % kShortcutEvery == 0;
        unsigned char flags = self->params.updateFlags;
        flags = static_cast<unsigned char>(steer ? flags | kSteering : flags & ~kSteering);
        flags = static_cast<unsigned char>(shortcut ? flags | kShortcut : flags & ~kShortcut);
        self->params.updateFlags = flags;
    }
}

void NavigationWorld::LetStillAgentsRest() {
    // The crowd moves a standing agent only to push it out of a neighbour it overlaps, and takes as
    // neighbours those within its query range when the update starts. An agent that stood still
    // through the last update, among neighbours that did not move either, would stand still again.
    // So whatever may move wakes the still agents within their range, and each woken one those
    // within theirs, since it may be pushed into them.
    moving.clear();
    still.clear();
    float widest = 0.0f;
    for (NavAgent* agent : agents) {
        if (agent->area == nullptr) continue;
        const dtCrowdAgent& self = *agent->crowdAgent;
        const float range = self.params.collisionQueryRange * kRestWakeMargin;
        const CrowdSpot spot{agent, agent->area, self.npos[0], self.npos[2], range * range, false};
        if (agent->CanRest(self)) {
            still.push_back(spot);
            widest = std::max(widest, range);
        } else {
            moving.push_back(spot);
        }
    }
    // Sorted along x, each mover looks only at the still agents as far to either side as the widest range.
    std::sort(still.begin(), still.end(), [](const CrowdSpot& a, const CrowdSpot& b) { return a.x < b.x; });
    for (std::size_t i = 0; i < moving.size(); ++i) {
        const CrowdSpot mover = moving[i];  // a copy: woken agents join the list
        mover.agent->SetResting(false);
        auto candidate = std::lower_bound(still.begin(), still.end(), mover.x - widest,
                                          [](const CrowdSpot& spot, float x) { return spot.x < x; });
        for (; candidate != still.end() && candidate->x <= mover.x + widest; ++candidate) {
            const float dx = mover.x - candidate->x;
            const float dz = mover.z - candidate->z;
            if (!candidate->woken && candidate->area == mover.area &&
                dx * dx + dz * dz <= candidate->rangeSquared) {
                candidate->woken = true;
                moving.push_back(*candidate);
            }
        }
    }
    for (const CrowdSpot& spot : still) {
        if (!spot.woken) spot.agent->SetResting(true);
    }
}

}  // namespace engine
