#pragma once

#include "engine/nav/NavAreaGeometry.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavMeshData.h"

namespace engine {

// The Recast pipeline from floor triangles and obstacles to one Detour tile. It touches nothing but
// its arguments and logs nothing, so it may run off the main thread; the same input gives the same
// bytes.
class NavMeshBuilder {
public:
    static NavMeshData Build(const NavAreaGeometry& geometry, const NavBuildSettings& settings);
};

}  // namespace engine
