/*
 * Turns floor triangles into voxels, cuts obstacles and the agent's radius out of them, traces
 * what is left into polygons and packs these into one Detour tile. Each stage reads the product of
 * the one before, so their order is fixed. The Recast products live in a scratch object until the
 * function returns, because the Detour parameters only point into them. A stage that fails ends
 * the build with an error text and no tile.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <vector>

#include <glm/trigonometric.hpp>

namespace engine {

namespace {

// Detour's own limit per polygon; it refuses a mesh built with more.
constexpr int kMaxVertsPerPoly = 6;
constexpr unsigned short kWalkableFlag = 1;  // area mask bit 0

// Frees the Recast build products whatever way the build ends.
struct RecastScratch {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    // A build that stops early leaves the later pointers null, which Recast's free functions
    // accept.
    ~RecastScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// Blocks the box's turned footprint between its bottom and top. With half extents 2 (x) and 1 (z)
// and a yaw of 90 degrees, the first corner lands at x - 1, z + 2 from the centre, so the long
// side now runs along z.
void MarkBox(rcContext& ctx, const NavAreaGeometry::Box& box, rcCompactHeightfield& compact) {
    const float yaw = glm::radians(box.yawDegrees);
    const float c = std::cos(yaw), sn = std::sin(yaw);
    float corners[12];
    // The corners go round the outline in order; a crossing order would mark a different shape.
    const float signs[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        const float lx = signs[i][0] * box.halfExtents.x, lz = signs[i][1] * box.halfExtents.z;
        // Yaw turns +z towards +x (the node's Euler convention).
        corners[i * 3 + 0] = box.center.x + lx * c + lz * sn;
        corners[i * 3 + 1] = box.center.y;
        corners[i * 3 + 2] = box.center.z - lx * sn + lz * c;
    }
    rcMarkConvexPolyArea(&ctx, corners, 4, box.center.y - box.halfExtents.y, box.center.y + box.halfExtents.y,
                         RC_NULL_AREA, compact);
}

}  // namespace

NavMeshData NavMeshBuilder::Build(const NavAreaGeometry& geometry, const NavBuildSettings& settings) {
    NavMeshData out;
    const auto fail = [&out](const char* why) {
        out.tile.clear();
        out.error = why;
        return out;
    };
    const int vertexCount = static_cast<int>(geometry.vertices.size());
    const int triangleCount = static_cast<int>(geometry.triangles.size() / 3);
    if (vertexCount == 0 || triangleCount == 0) return fail("no floor triangles");
    // Recast reads vertices by these indices without checking them, so a bad one has to stop here.
    for (int index : geometry.triangles) {
        if (index < 0 || index >= vertexCount) return fail("a triangle refers to a missing vertex");
    }

    const float* verts = &geometry.vertices[0].x;
    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Cell counts round towards caution: height and radius up, climb down. A radius of 0.5 with
    // 0.2 cells is 2.5, so 3 cells, and agents keep 0.6 away from edges.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    // In cells as well: with 0.2 cells, border edges are split at 60 cells.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells: with 0.2 cells, 64 of them cover 2.56 square units. Smaller
    // isolated patches are dropped, and regions under 400 cells are merged into a neighbour where
    // possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, vertexCount, cfg.bmin, cfg.bmax);
    // Room above the floor for the agent's height, so obstacles standing on it can be marked.
    cfg.bmax[1] += settings.agentHeight;
    // Recast puts a surface on the top of its voxel; starting the grid just under one voxel below the
    // lowest floor puts the mesh on that floor rather than one voxel above it.
    cfg.bmin[1] -= cfg.ch - 0.001f;
    // Has to follow both changes to the bounds. A floor at 0 with 0.1 cells starts the grid at
    // -0.099, so the voxel holding the floor ends at 0.001.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    RecastScratch s;
    s.solid = rcAllocHeightfield();
    if (!s.solid ||
        !rcCreateHeightfield(&ctx, *s.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("the height field could not be made");
    // Starts as not walkable; the marking below only sets triangles that face up and are no
    // steeper than the limit, so a clockwise triangle stays blocked.
    std::vector<unsigned char> areas(triangleCount, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertexCount, geometry.triangles.data(),
                            triangleCount, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, vertexCount, geometry.triangles.data(), areas.data(),
                              triangleCount, *s.solid, cfg.walkableClimb))
        return fail("the floor could not be rasterised");
    // This filter can make spans walkable again, while the next two only take them away, so it
    // goes first.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *s.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *s.solid);

    // Only spans still walkable are carried over, so the filters have to be done by now.
    s.compact = rcAllocCompactHeightfield();
    if (!s.compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid, *s.compact))
        return fail("the compact height field could not be made");
    // Obstacles are cut out before the erosion, so agents keep their radius away from them too.
    for (const NavAreaGeometry::Box& box : geometry.boxes)
        MarkBox(ctx, box, *s.compact);
    for (const NavAreaGeometry::Cylinder& cylinder : geometry.cylinders) {
        rcMarkCylinderArea(&ctx, &cylinder.base.x, cylinder.radius, cylinder.height, RC_NULL_AREA,
                           *s.compact);
    }
    // After this the mesh is where an agent's centre may be, so path queries can treat the agent
    // as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *s.compact)) return fail("erosion failed");
    // The regions grow from this distance field and need it first. Their border size is 0 because
    // the single tile has no neighbours to join.
    if (!rcBuildDistanceField(&ctx, *s.compact)) return fail("the distance field failed");
    if (!rcBuildRegions(&ctx, *s.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("regions failed");

    s.contours = rcAllocContourSet();
    if (!s.contours ||
        !rcBuildContours(&ctx, *s.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *s.contours))
        return fail("contours failed");
    s.polys = rcAllocPolyMesh();
    if (!s.polys || !rcBuildPolyMesh(&ctx, *s.contours, cfg.maxVertsPerPoly, *s.polys))
        return fail("polygons failed");
    // The polygons alone only roughly follow the floor's height; the detail mesh samples the
    // compact field again to stay near it.
    s.detail = rcAllocPolyMeshDetail();
    if (!s.detail || !rcBuildPolyMeshDetail(&ctx, *s.polys, *s.compact, cfg.detailSampleDist,
                                            cfg.detailSampleMaxError, *s.detail))
        return fail("detail mesh failed");
    // Recast can report success with an empty mesh, as when obstacles or erosion took the whole
    // floor.
    if (s.polys->npolys == 0) return fail("nothing is walkable");

    for (int i = 0; i < s.polys->npolys; ++i) {
        if (s.polys->areas[i] == RC_WALKABLE_AREA) {
            s.polys->areas[i] = 0;
            // Query filters match on flags, so a polygon left at 0 would not be found by any of
            // them.
            s.polys->flags[i] = kWalkableFlag;
        }
    }

    dtNavMeshCreateParams params{};
    params.verts = s.polys->verts;
    params.vertCount = s.polys->nverts;
    params.polys = s.polys->polys;
    params.polyAreas = s.polys->areas;
    params.polyFlags = s.polys->flags;
    params.polyCount = s.polys->npolys;
    params.nvp = s.polys->nvp;
    params.detailMeshes = s.detail->meshes;
    params.detailVerts = s.detail->verts;
    params.detailVertsCount = s.detail->nverts;
    params.detailTris = s.detail->tris;
    params.detailTriCount = s.detail->ntris;
    // World units here, unlike the cell counts in cfg. NavArea reads this climb back from the tile
    // header.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, s.polys->bmin);
    rcVcopy(params.bmax, s.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return fail("the Detour data could not be made");
    // Copied into the result so that Detour's buffer can go back to Detour's allocator at once.
    out.tile.assign(data, data + dataSize);
    dtFree(data);
    // The bounds of the voxel grid, headroom included, not a tight fit round the polygons.
    // NavigationWorld uses them to skip areas too far from a point.
    out.boundsMin = glm::vec3(s.polys->bmin[0], s.polys->bmin[1], s.polys->bmin[2]);
    out.boundsMax = glm::vec3(s.polys->bmax[0], s.polys->bmax[1], s.polys->bmax[2]);
    return out;
}

}  // namespace engine
