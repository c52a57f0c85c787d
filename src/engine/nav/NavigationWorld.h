#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/NavArea.h"
#include "engine/nav/NavAreaGeometry.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavPath.h"
#include "engine/scene/Scene.h"

namespace engine {

class NavAgent;

// The navigation of one scene: one mesh and crowd per area (the hub and a hunting location lie side
// by side). Whoever builds the scene creates one and keeps it alive as long as the scene: the
// constructor registers it as the scene's Simulation-phase system and as the world that agents of
// that scene find (NavigationWorld::Of); the destructor undoes both. Make it right after the scene
// and end it before the scene (declare it after the scene).
//
// Area mask: bit 0 (value 1) is the walkable area; every mesh polygon is walkable.
class NavigationWorld : public FrameSystem {
public:
    static constexpr int kAllAreas = -1;

    explicit NavigationWorld(Scene& scene, NavBuildSettings settings = {});
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    static NavigationWorld* Of(const Scene& scene);

    // Builds the area's mesh; building an existing name replaces its mesh (a new level copy).
    // Agents standing in a replaced area are placed again on the new mesh. False when no mesh
    // could be built (the area is then absent).
    bool BuildArea(std::string_view name, const NavAreaGeometry& geometry);
    void RemoveArea(std::string_view name);
    bool HasArea(std::string_view name) const;

    // Nearest mesh point within `maxDistance` of `source` over all areas.
    bool SamplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance, int areaMask) const;
    // Path corners from `from` to `to` (both snapped to the nearest mesh point of the area that holds
    // `from`). True for a complete or partial path.
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavPath& path) const;

    // Moves every agent: places new ones, follows nodes moved from outside, runs the crowds, writes
    // positions and turns nodes, stops arrived agents.
    void Step(float deltaTime) override;

    const NavBuildSettings& Settings() const { return settings; }
    Scene& GetScene() const { return scene; }

    // The area whose mesh is nearest to `position` within the half extents, or null.
    NavArea* FindArea(const glm::vec3& position, const glm::vec3& halfExtents, int areaMask,
                      unsigned int* polyRef = nullptr, glm::vec3* nearest = nullptr) const;

private:
    friend class NavAgent;

    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    void UpdatePriorities();

    Scene& scene;
    NavBuildSettings settings;
    std::vector<std::unique_ptr<NavArea>> areas;
    std::vector<NavAgent*> agents;
    // Path query scratch, sized once.
    mutable std::vector<unsigned int> pathPolys;
    mutable std::vector<unsigned char> pathFlags;
    mutable std::vector<unsigned int> pathRefs;
};

}  // namespace engine
