#pragma once

#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/NavArea.h"
#include "engine/nav/NavAreaGeometry.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavPath.h"
#include "engine/scene/Scene.h"

struct dtCrowdAgent;

namespace engine {

class NavAgent;

// The navigation of one scene: one mesh and crowd per area (the hub and a hunting location lie side
// by side). Whoever builds the scene creates one and keeps it alive as long as the scene: the
// constructor registers it as the scene's Simulation-phase system and as the world that agents of
// that scene find (NavigationWorld::Of); the destructor undoes both. Make it right after the scene
// and end it before the scene (declare it after the scene).
//
// Area mask: bit 0 (value 1) is the walkable area; every mesh polygon is walkable.
//
// Meshes are built off the main thread where the game can say early what it will need: an area
// built in the background is installed at the next step or at the first query or agent that needs
// it, waiting for the build then if it is still running. The answers never depend on how fast the
// build was, only the frame that waits does.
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
    // Takes a mesh prepared or built in the background for equal geometry, else builds it now.
    bool BuildArea(std::string_view name, const NavAreaGeometry& geometry);
    // As BuildArea, but built on a worker thread and installed at the next step or query.
    void BuildAreaInBackground(std::string_view name, const NavAreaGeometry& geometry);
    // Starts building a mesh that a later BuildArea with equal geometry will take (without threads
    // it waits for NavMeshBaker::BakePrepared, which the loading screen calls).
    void PrepareArea(const NavAreaGeometry& geometry) const;
    void RemoveArea(std::string_view name);
    bool HasArea(std::string_view name) const;

    // Nearest mesh point within `maxDistance` of `source` over all areas.
    bool SamplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance, int areaMask) const;
    // Path corners from `from` to `to` (both snapped to the nearest mesh point of the area that holds
    // `from`). True for a complete or partial path.
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask, NavPath& path) const;

    // Moves every agent: places new ones, follows nodes moved from outside, runs the crowds, writes
    // positions and turns nodes, stops arrived agents.
    // An agent that stood through the last update without moving rests: the crowd leaves it out
    // until something that moves comes within its neighbour range (or it is given somewhere to go).
    // Its update could not have moved it, so the agents go exactly where they would otherwise.
    void Step(float deltaTime) override;

    const NavBuildSettings& Settings() const { return settings; }
    Scene& GetScene() const { return scene; }

    // The area whose mesh is nearest to `position` within the half extents, or null.
    NavArea* FindArea(const glm::vec3& position, const glm::vec3& halfExtents, int areaMask,
                      unsigned int* polyRef = nullptr, glm::vec3* nearest = nullptr) const;

private:
    friend class NavAgent;

    struct PendingArea {
        std::string name;
        std::shared_future<NavMeshBaker::Result> mesh;
    };

    bool BuildsPending() const { return !pending.empty(); }
    // Installs the background builds in the order they were asked for. Queries call it, so it is
    // const towards the caller: the areas it adds were asked for before.
    void InstallPending() const;
    bool Install(std::string_view name, const NavMeshData& mesh) const;
    // A full crowd doubles; its agents are added again where they stand and keep their destination.
    bool GrowCrowd(NavArea& area);
    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    static bool StillNear(const dtCrowdAgent& self, const dtCrowdAgent& other, float range);
    // Whom each walker steers round this step, and whether it looks for a shortcut.
    void ChooseUpdateFlags();
    // Leaves out of the crowd update the agents it could not move: see Step.
    void LetStillAgentsRest();

    Scene& scene;
    NavBuildSettings settings;
    mutable std::vector<std::unique_ptr<NavArea>> areas;
    mutable std::vector<PendingArea> pending;
    std::vector<NavAgent*> agents;
    unsigned int steps = 0;
    // Where an agent stands in its crowd, and the square of the range within which a mover wakes it.
    struct CrowdSpot {
        NavAgent* agent;
        const NavArea* area;
        float x;
        float z;
        float rangeSquared;
        bool woken;  // a still agent that something moving may push
    };
    // Rest scratch, kept between steps: agents the crowd updates and those that may rest.
    std::vector<CrowdSpot> moving;
    std::vector<CrowdSpot> still;
    // Path query scratch, sized once.
    mutable std::vector<unsigned int> pathPolys;
    mutable std::vector<unsigned char> pathFlags;
    mutable std::vector<unsigned int> pathRefs;
};

}  // namespace engine
