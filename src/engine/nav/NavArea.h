#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavMeshData.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace engine {

// One area's navigation mesh (a tile built by NavMeshBuilder), its query object and its crowd.
class NavArea {
public:
    NavArea(std::string name, const NavBuildSettings& settings);
    ~NavArea();
    NavArea(const NavArea&) = delete;
    NavArea& operator=(const NavArea&) = delete;

    // Makes the mesh, query and crowd from a built tile; false (and a log line) when there is none.
    bool Install(const NavMeshData& data);
    // A new crowd of twice the capacity; every agent must be added again. False when it cannot be made.
    bool GrowCrowd();

    const std::string& Name() const { return name; }
    bool IsBuilt() const { return crowd != nullptr; }
    dtNavMesh* Mesh() const { return mesh; }
    dtNavMeshQuery* Query() const { return query; }
    dtCrowd* Crowd() const { return crowd; }
    // The nearest walkable mesh point within `halfExtents` of `point`, as Detour's findNearestPoly
    // finds it; false when there is none.
    bool FindNearestPoint(const glm::vec3& point, const glm::vec3& halfExtents, unsigned int& ref,
                          glm::vec3& nearest) const;
    const glm::vec3& BoundsMin() const { return boundsMin; }
    const glm::vec3& BoundsMax() const { return boundsMax; }
    int CrowdCapacity() const { return crowdCapacity; }

private:
    void Release();
    bool MakeCrowd(int capacity);

    std::string name;
    NavBuildSettings settings;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    int crowdCapacity = 0;
    float walkableClimb = 0.0f;  // as the tile was built
};

}  // namespace engine
