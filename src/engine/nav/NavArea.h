#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/nav/NavAreaGeometry.h"
#include "engine/nav/NavBuildSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace engine {

// One area's navigation mesh (built with Recast), its query object and its crowd.
class NavArea {
public:
    NavArea(std::string name, const NavBuildSettings& settings);
    ~NavArea();
    NavArea(const NavArea&) = delete;
    NavArea& operator=(const NavArea&) = delete;

    // Builds the mesh from the geometry; false (and a log line) when it yields no mesh.
    bool Build(const NavAreaGeometry& geometry);

    const std::string& Name() const { return name; }
    bool IsBuilt() const { return crowd != nullptr; }
    dtNavMesh* Mesh() const { return mesh; }
    dtNavMeshQuery* Query() const { return query; }
    dtCrowd* Crowd() const { return crowd; }
    const glm::vec3& BoundsMin() const { return boundsMin; }
    const glm::vec3& BoundsMax() const { return boundsMax; }

private:
    void Release();

    std::string name;
    NavBuildSettings settings;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
};

}  // namespace engine
