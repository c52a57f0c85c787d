#include "engine/nav/NavArea.h"

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <string>

#include "engine/log/Log.h"

namespace engine {

namespace {

constexpr int kQueryNodes = 2048;
constexpr unsigned short kWalkableFlag = 1;  // area mask bit 0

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
    boundsMin = data.boundsMin;
    boundsMax = data.boundsMax;
    return true;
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
