#include "engine/nav/NavArea.h"

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/log/Log.h"

namespace engine {

namespace {

constexpr int kQueryNodes = 2048;
constexpr unsigned short kWalkableFlag = 1;  // area mask bit 0
// FindNearestPoint looks in a box this size first: most points asked about lie on the mesh.
const glm::vec3 kNearExtents(1.0f, 2.0f, 1.0f);
// How far a polygon's surface may lie above or below the bounds it is filed under.
constexpr float kDetailHeightSlack = 0.5f;

}  // namespace

NavArea::NavArea(std::string areaName, const NavBuildSettings& buildSettings)
    : name(std::move(areaName)), settings(buildSettings) {}

NavArea::~NavArea() {
    Release();
}

void NavArea::Release() {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    crowd = nullptr;
    query = nullptr;
    mesh = nullptr;
    crowdCapacity = 0;
}

bool NavArea::Install(const NavMeshData& data) {
    Release();
    const auto fail = [this](const std::string& why) {
        Log::Error("Navigation area '" + name + "': " + why + "; it has no mesh");
        Release();
        return false;
    };
    if (!data.Built()) return fail(data.error.empty() ? "nothing was built" : data.error);
    // The mesh owns and edits its tile (links are written into it), so it gets its own copy.
    const int size = static_cast<int>(data.tile.size());
    auto* tile = static_cast<unsigned char*>(dtAlloc(data.tile.size(), DT_ALLOC_PERM));
    if (tile == nullptr) return fail("no memory for the tile");
    std::copy(data.tile.begin(), data.tile.end(), tile);
    mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(tile, size, DT_TILE_FREE_DATA))) {
        dtFree(tile);
        return fail("the Detour mesh could not be made");
    }
    query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(mesh, kQueryNodes))) return fail("the query could not be made");
    if (!MakeCrowd(settings.maxAgentsPerArea)) return fail("the crowd could not be made");
    walkableClimb = static_cast<const dtNavMesh*>(mesh)->getTile(0)->header->walkableClimb;
    boundsMin = data.boundsMin;
    boundsMax = data.boundsMax;
    return true;
}

bool NavArea::FindNearestPoint(const glm::vec3& point, const glm::vec3& halfExtents, unsigned int& ref,
                               glm::vec3& nearest) const {
    // Detour takes the first polygon of least distance among those whose bounds meet the box, in an
    // order that a smaller box keeps. Every polygon a small box misses lies at least its clearance
    // away (by height: less the climb that counts as standing on it), so a point found closer than
    // that is the one the large box would find, among far fewer polygons.
    const dtQueryFilter* filter = crowd->getFilter(0);
    const glm::vec3 nearBox = glm::min(halfExtents, kNearExtents);
    const float clearance = std::min({nearBox.x, nearBox.z, nearBox.y - walkableClimb - kDetailHeightSlack});
    ref = 0;
    query->findNearestPoly(&point.x, &nearBox.x, filter, &ref, &nearest.x);
    if (ref != 0 && glm::distance(nearest, point) < clearance) return true;
    if (nearBox == halfExtents) return ref != 0;
    ref = 0;
    query->findNearestPoly(&point.x, &halfExtents.x, filter, &ref, &nearest.x);
    return ref != 0;
}

bool NavArea::MakeCrowd(int capacity) {
    dtCrowd* fresh = dtAllocCrowd();
    if (!fresh || !fresh->init(capacity, std::max(settings.agentRadius, 1.0f), mesh)) {
        dtFreeCrowd(fresh);
        return false;
    }
    // Cheaper sampling than the default; a few hundred agents share a frame.
    dtObstacleAvoidanceParams avoidance = *fresh->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    fresh->setObstacleAvoidanceParams(0, &avoidance);
    fresh->getEditableFilter(0)->setIncludeFlags(kWalkableFlag);
    dtFreeCrowd(crowd);
    crowd = fresh;
    crowdCapacity = capacity;
    return true;
}

bool NavArea::GrowCrowd() {
    if (mesh == nullptr) return false;
    const int capacity = std::max(crowdCapacity, 1) * 2;
    if (!MakeCrowd(capacity)) {
        Log::Error("Navigation area '" + name + "': its crowd could not grow to " + std::to_string(capacity) +
                   " agents");
        return false;
    }
    Log::Info("Navigation area '" + name + "': the crowd grew to " + std::to_string(capacity) + " agents");
    return true;
}

}  // namespace engine
