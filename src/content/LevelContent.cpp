#include "content/LevelContent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "content/ContentParts.h"
#include "content/FloorZoneContent.h"
#include "content/GameAssets.h"
#include "content/HeroTemplate.h"
#include "content/Palette.h"
#include "core/GameStorage.h"
#include "engine/nav/NavAreaGeometry.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "hub/BarEventZoneCircle.h"
#include "locations/CatchWitchersPoint.h"
#include "locations/Level.h"
#include "locations/LevelStorage.h"
#include "locations/LocationController.h"
#include "persistence/PlayerStorage.h"
#include "witches/WitchesController.h"
#include "witches/WitchesStorage.h"

namespace {

using engine::MeshKind;
using Color = engine::Color;

// Floor edges must lie on multiples of this step, counted from the level's smallest x and z.
// BuildWalls tests only the centre of each 2 by 2 cell, so an edge off the grid would get its wall
// up to half a cell away from where the floor ends.
constexpr float kGrid = 2.0f;  // floor rectangles lie on this grid, so their outline can be walled
constexpr float kWallHeight = 1.2f;
constexpr float kWallThickness = 1.0f;
// Walls on the floor's south side stand between the camera and the play area: drawn as a kerb this
// high (they stop the hero at full height all the same), they never hide what lies behind them.
constexpr float kNearWallDrawnHeight = 0.25f;

// An axis-aligned area in the level's own space. Contains leaves out the border, which does not
// matter for walls: they sample cell centres, one unit away from the grid lines.
struct FloorRect {
    float minX, minZ, maxX, maxZ;
    bool Contains(float x, float z) const { return x > minX && x < maxX && z > minZ && z < maxZ; }
};

// A new kind counts as round through IsRound, so it needs a case in RoundOf, or its radius is 0,
// and a case in BuildObstacle for its look and collider.
enum class ObstacleKind { Tree, Pine, Rock, Pillar, Crystal };

// Filled by position in Layouts, so a yaw can be given only after a written scale, as in {K::Rock,
// 6, -6, 1.0f, 30}.
struct Obstacle {
    ObstacleKind kind;
    float x, z;
    float scale = 1.0f;
    float yaw = 0.0f;
};

struct Decor {
    FloorRect area;
    Color color;
    float height;
};

// Filled by position in Layouts, so reordering fields changes the meaning of every table. The four
// colours at the end share a type, and swapping two of them still compiles.
struct LevelLayout {
    WorldType world;
    std::vector<ResourceType> kinds;
    float spawnRange;
    glm::vec3 spawn;
    std::vector<FloorRect> floors;
    std::vector<Obstacle> obstacles;
    std::vector<Decor> decor;
    Color ground;
    Color backdrop;
    Color wall;
    Color trim;  // second colour of the obstacles
};

bool IsRound(ObstacleKind kind) {
    return kind != ObstacleKind::Rock;
}

// Shared by the drawn stone, its box collider and the navigation hole, so a change here keeps all
// three equal. At scale 1.2 a rock is 2.16 wide, 1.32 high and 1.68 deep.
glm::vec3 RockSize(float scale) {
    return {1.8f * scale, 1.1f * scale, 1.4f * scale};
}

// One drawn part of a round obstacle at scale 1: a mesh standing on the obstacle's axis.
struct RoundPart {
    const char* name;
    MeshKind mesh;
    bool trim;  // drawn in the layout's second colour, else in `color`
    Color color;
    float centreY;
    glm::vec3 size;
    bool lit = true;
};

std::vector<RoundPart> RoundParts(ObstacleKind kind, const Color& wall) {
    switch (kind) {
        case ObstacleKind::Tree:
            return {{"Trunk", MeshKind::Cylinder, false, Palette::Wood, 0.8f, {0.5f, 1.6f, 0.5f}},
                    {"Crown", MeshKind::Sphere, true, {}, 2.2f, {2.2f, 1.9f, 2.2f}}};
        case ObstacleKind::Pine:
            return {{"Trunk", MeshKind::Cylinder, false, Palette::WoodDark, 0.5f, {0.4f, 1.0f, 0.4f}},
                    {"Lower", MeshKind::Cone, true, {}, 1.6f, {2.0f, 1.8f, 2.0f}},
                    {"Upper", MeshKind::Cone, true, {}, 2.7f, {1.4f, 1.4f, 1.4f}}};
        case ObstacleKind::Pillar:
            return {{"Column", MeshKind::Cylinder, false, wall, 1.4f, {1.1f, 2.8f, 1.1f}},
                    {"Cap", MeshKind::Box, true, {}, 2.9f, {1.4f, 0.3f, 1.4f}}};
        case ObstacleKind::Crystal:
            return {{"Shard", MeshKind::Cone, true, {}, 0.9f, {0.9f, 1.8f, 0.9f}, false},
                    {"Base", MeshKind::Box, false, wall, 0.2f, {1.3f, 0.4f, 1.3f}}};
        case ObstacleKind::Rock:
            break;
    }
    return {};
}

// How far from the axis a part reaches anywhere below `height` (its shape scaled by `scale`): a
// box by its corners, whatever way it is turned; a cone at its base; a sphere at its widest slice.
float PartReach(const RoundPart& part, float scale, float height) {
    const glm::vec3 size = part.size * scale;
    const float centre = part.centreY * scale;
    const float bottom = centre - size.y * 0.5f;
    if (bottom >= height) return 0.0f;
    const float radius = size.x * 0.5f;
    switch (part.mesh) {
        case MeshKind::Box:
            return std::sqrt(radius * radius + size.z * size.z * 0.25f);
        case MeshKind::Sphere: {
            if (height >= centre) return radius;
            const float below = (centre - height) / (size.y * 0.5f);
            return radius * std::sqrt(std::max(1.0f - below * below, 0.0f));
        }
        default:
            return radius;
    }
}

float RoundReach(ObstacleKind kind, float scale, float height) {
    float reach = 0.0f;
    for (const RoundPart& part : RoundParts(kind, {}))
        reach = std::max(reach, PartReach(part, scale, height));
    return reach;
}

// The solid that stops the hero: as wide as what is drawn up to the hero's height (a tree's crown
// included), upright from the floor to above the hero so that every contact pushes sideways.
void RoundSolid(engine::Node& node, ObstacleKind kind, float scale) {
    const float radius = RoundReach(kind, scale, HeroTemplate::kMoverHeight);
    const float segment = HeroTemplate::kMoverHeight + radius;
    auto& capsule = node.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(radius);
    capsule.SetHeight(segment + 2.0f * radius);
    capsule.SetCenter({0.0f, segment * 0.5f, 0.0f});
}

// The floor and the obstacles' holes in the level's own space: what its navigation mesh is built from.
engine::NavAreaGeometry Navigation(const LevelLayout& layout) {
    constexpr float kNavigationMargin = 0.05f;  // at scale 1
    engine::NavAreaGeometry geometry;
    for (const FloorRect& r : layout.floors)
        geometry.AddFloorRectangle(r.minX, r.minZ, r.maxX, r.maxZ);
    for (const Obstacle& o : layout.obstacles) {
        const float s = o.scale;
        if (IsRound(o.kind)) {
            // The whole drawn footprint is cut out, so that nothing walks or is led under a crown.
            geometry.cylinders.push_back({{o.x, 0.0f, o.z},
                                          RoundReach(o.kind, s, std::numeric_limits<float>::max()) +
                                              kNavigationMargin * s,
                                          HeroTemplate::kMoverHeight});
        } else {
            const glm::vec3 size = RockSize(s);
            geometry.boxes.push_back({{o.x, size.y * 0.5f, o.z}, size * 0.5f, o.yaw});
        }
    }
    return geometry;
}

// Rectangles may touch or overlap, since lying in one of them is enough. A point exactly on the
// border between two neighbours is in neither, so callers should sample cell centres.
bool InFloor(const std::vector<FloorRect>& floors, float x, float z) {
    return std::any_of(floors.begin(), floors.end(), [&](const FloorRect& r) { return r.Contains(x, z); });
}

void Wall(engine::Node& level, int index, glm::vec3 centre, glm::vec3 size, Color color, bool nearSide) {
    const float drawn = nearSide ? kNearWallDrawnHeight : size.y;
    engine::Node& wall = ContentParts::MeshPart(level, "Wall" + std::to_string(index), MeshKind::Box, color,
                                                centre, {size.x, drawn, size.z});
    // Lowers a kerb so that it rests on the ground: (0.25 - 1.2) * 0.5 = -0.475 takes its centre
    // from 0.6 down to 0.125. A full-height wall gets offset 0. The lookup relies on MeshPart
    // putting the renderer on the node it returns.
    wall.GetComponent<engine::MeshRenderer>()->offset = {0.0f, (drawn - size.y) * 0.5f, 0.0f};
    wall.AddComponent<engine::BoxCollider>().SetSize(size);
}

// Walls along every edge between floor and no floor, found on the floor grid and merged into runs;
// each run reaches half a wall further at both ends so that outer corners close.
void BuildWalls(engine::Node& level, const LevelLayout& layout) {
    // The bounds start inside out so that the first rectangle sets all four. With no floors they
    // stay that way, both counts below come out negative and no wall is made.
    float minX = 1e9f, minZ = 1e9f, maxX = -1e9f, maxZ = -1e9f;
    for (const FloorRect& r : layout.floors) {
        minX = std::min(minX, r.minX);
        minZ = std::min(minZ, r.minZ);
        maxX = std::max(maxX, r.maxX);
        maxZ = std::max(maxZ, r.maxZ);
    }
    // Rounded, because a plain cast would cut a quotient just under a whole number and lose the
    // last column.
    const int columns = static_cast<int>(std::lround((maxX - minX) / kGrid));
    const int rows = static_cast<int>(std::lround((maxZ - minZ) / kGrid));
    // Cells beyond the bounds count as no floor. This lets the loops ask for row - 1 at row 0 and
    // for row == rows, and find the outer border like any inner edge.
    auto inside = [&](int column, int row) {
        if (column < 0 || row < 0 || column >= columns || row >= rows) return false;
        return InFloor(layout.floors, minX + (column + 0.5f) * kGrid, minZ + (row + 0.5f) * kGrid);
    };
    const float y = kWallHeight * 0.5f;
    const float half = kWallThickness * 0.5f;
    int index = 0;
    // Edges along x, between row - 1 and row.
    for (int row = 0; row <= rows; ++row) {
        // Each direction has its own pass because its walls are pushed to the opposite side of the
        // edge, so one run must not mix the two.
        for (int side = -1; side <= 1; side += 2) {
            int start = -1;
            for (int column = 0; column <= columns; ++column) {
                // side -1: floor below the edge, none above (a north wall); side 1: the reverse.
                const bool below = inside(column, row - 1), above = inside(column, row);
                // The extra step at column == columns is never an edge, so a run that reaches the
                // last column is still closed there.
                const bool edge = column < columns && (side < 0 ? (below && !above) : (!below && above));
                if (edge && start < 0) start = column;
                if (!edge && start >= 0) {
                    // For the tutorial's south side, minX is -12 and the run goes from column 0 to
                    // 12, so x0 = -12 - 0.5 = -12.5, x1 = -12 + 24 + 0.5 = 12.5 and the wall is 25
                    // long.
                    const float x0 = minX + start * kGrid - half, x1 = minX + column * kGrid + half;
                    // Shifts the wall off the floor by half its thickness. At row 0 with side 1
                    // the tutorial gets z = -12 - 0.5 = -12.5, which leaves the inner face on the
                    // floor's edge at -12.
                    const float z = minZ + row * kGrid - side * half;
                    Wall(level, index++, {(x0 + x1) * 0.5f, y, z}, {x1 - x0, kWallHeight, kWallThickness},
                         layout.wall, side > 0);
                    start = -1;
                }
            }
        }
    }
    // Edges along z, between column - 1 and column.
    for (int column = 0; column <= columns; ++column) {
        // The same search turned by a quarter: side -1 has floor on the left and moves its wall
        // towards larger x, side 1 the reverse. The index runs on from the first pass, which keeps
        // wall names distinct, and these walls are drawn at full height.
        for (int side = -1; side <= 1; side += 2) {
            int start = -1;
            for (int row = 0; row <= rows; ++row) {
                const bool left = inside(column - 1, row), right = inside(column, row);
                const bool edge = row < rows && (side < 0 ? (left && !right) : (!left && right));
                if (edge && start < 0) start = row;
                if (!edge && start >= 0) {
                    const float z0 = minZ + start * kGrid - half, z1 = minZ + row * kGrid + half;
                    const float x = minX + column * kGrid - side * half;
                    Wall(level, index++, {x, y, (z0 + z1) * 0.5f}, {kWallThickness, kWallHeight, z1 - z0},
                         layout.wall, false);
                    start = -1;
                }
            }
        }
    }
}

// One obstacle: its look and a solid collider for the hero (its hole in the mesh is in Navigation).
void BuildObstacle(engine::Node& level, const LevelLayout& layout, const Obstacle& o, int index) {
    engine::Node& node = level.CreateChild("Obstacle" + std::to_string(index));
    node.SetLocalPosition({o.x, 0.0f, o.z});
    node.SetLocalEulerAngles({0.0f, o.yaw, 0.0f});
    const float s = o.scale;
    if (IsRound(o.kind)) {
        for (const RoundPart& part : RoundParts(o.kind, layout.wall)) {
            ContentParts::MeshPart(node, part.name, part.mesh, part.trim ? layout.trim : part.color,
                                   {0.0f, part.centreY * s, 0.0f}, part.size * s, part.lit);
        }
        RoundSolid(node, o.kind, s);
        return;
    }
    const glm::vec3 size = RockSize(s);
    ContentParts::MeshPart(node, "Stone", MeshKind::Box, layout.wall, {0, size.y * 0.5f, 0}, size);
    ContentParts::MeshPart(node, "Moss", MeshKind::Box, layout.trim, {0, size.y + 0.05f, 0},
                           {size.x * 0.7f, 0.1f, size.z * 0.7f});
    auto& box = node.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetCenter({0, size.y * 0.5f, 0});
}

// Only reads the layout, so one template can be built repeatedly. Everything is placed relative to
// root, the spawn point included.
void BuildLevel(engine::Node& root, const LevelLayout& layout) {
    auto& level = root.AddComponent<Level>();
    level.WorldType = layout.world;
    level.WitcherSpawnTypes = layout.kinds;
    level.SpawnRange = layout.spawnRange;
    engine::Node& spawn = root.CreateChild("SpawnPoint");
    spawn.SetLocalPosition(layout.spawn);
    level.SpawnPoint = &spawn;

    // Lies 0.05 under the floors, which therefore cover it; at equal heights the two planes would
    // flicker.
    ContentParts::MeshPart(root, "Backdrop", MeshKind::Plane, layout.backdrop, {0, -0.05f, 0},
                           {220.0f, 1.0f, 220.0f});
    int index = 0;
    for (const FloorRect& r : layout.floors) {
        ContentParts::MeshPart(root, "Floor" + std::to_string(index++), MeshKind::Plane, layout.ground,
                               {(r.minX + r.maxX) * 0.5f, 0.0f, (r.minZ + r.maxZ) * 0.5f},
                               {r.maxX - r.minX, 1.0f, r.maxZ - r.minZ});
    }
    // Stays in the level's own space. BuildLocations shifts the same geometry by the container's
    // position for the meshes it prepares.
    level.NavigationGeometry = Navigation(layout);
    index = 0;
    for (const Decor& d : layout.decor) {
        ContentParts::MeshPart(
            root, "Decor" + std::to_string(index++), MeshKind::Plane, d.color,
            {(d.area.minX + d.area.maxX) * 0.5f, d.height, (d.area.minZ + d.area.maxZ) * 0.5f},
            {d.area.maxX - d.area.minX, 1.0f, d.area.maxZ - d.area.minZ}, false);
    }
    BuildWalls(root, layout);
    index = 0;
    for (const Obstacle& o : layout.obstacles)
        BuildObstacle(root, layout, o, index++);
}

std::vector<LevelLayout> Layouts() {
    using K = ObstacleKind;
    using R = ResourceType;
    return {
        // A small meadow with a few deer witches to learn on.
        {WorldType::Tutorial,
         {R::Witch_Deer},
         10.0f,
         {0, 0, -9},
         {{-12, -12, 12, 12}},
         {{K::Tree, -8, 8},
          {K::Tree, 8.5f, 7, 1.2f},
          {K::Tree, -9, -5, 0.9f},
          {K::Rock, 6, -6, 1.0f, 30},
          {K::Rock, -3, 4, 0.8f, -20}},
         {},
         Palette::Grass,
         Palette::GrassDark,
         Palette::Stone,
         Palette::Leaf},
        // A long pine valley.
        {WorldType::Level_01,
         {R::Witch_Deer, R::Witch_Wolf},
         24.0f,
         {0, 0, -25},
         {{-16, -28, 16, 28}},
         {{K::Pine, -10, -18},
          {K::Pine, 9, -14, 1.2f},
          {K::Pine, -4, -6, 0.9f},
          {K::Pine, 11, 0},
          {K::Pine, -12, 6, 1.3f},
          {K::Pine, 4, 12},
          {K::Pine, -7, 20, 1.1f},
          {K::Pine, 10, 22},
          {K::Rock, 2, -20, 1.2f, 15},
          {K::Rock, -2, 4, 1.4f, 40},
          {K::Rock, 6, 18, 1.0f, -30}},
         {{{-3, -28, 3, 28}, Palette::Path, 0.01f}},
         Palette::GrassDark,
         Color::Hex(0x3E6B3A),
         Palette::StoneDark,
         Palette::Leaf},
        // A cross of scorched ground with glowing crystals.
        {WorldType::Level_02,
         {R::Witch_Demon, R::Witch_Wolf},
         18.0f,
         {0, 0, -27},
         {{-30, -10, 30, 10}, {-10, -30, 10, 30}},
         {{K::Crystal, -20, 4},
          {K::Crystal, 22, -5, 1.2f},
          {K::Crystal, 5, 20, 0.9f},
          {K::Crystal, -4, -18},
          {K::Rock, -6, 6, 1.3f, 25},
          {K::Rock, 7, -4, 1.1f, -15},
          {K::Rock, 16, 6, 1.0f, 60},
          {K::Rock, -26, -6, 0.9f},
          {K::Rock, -5, 26, 1.2f, 10}},
         {{{-2, -2, 2, 2}, Palette::FireOrange, 0.01f}},
         Color::Hex(0x7A4A3A),
         Color::Hex(0x2E1E1E),
         Palette::Smoke,
         Palette::FireOrange},
        // Ruins around a dark pool.
        {WorldType::Level_03,
         {R::Witch_Wizard, R::Witch_Deer},
         26.0f,
         {0, 0, -25},
         {{-28, 8, 28, 28}, {-28, -28, 28, -8}, {-28, -8, -8, 8}, {8, -8, 28, 8}},
         {{K::Pillar, -12, 12},
          {K::Pillar, 12, 12},
          {K::Pillar, -12, -12},
          {K::Pillar, 12, -12},
          {K::Pillar, -22, 0, 0.9f},
          {K::Pillar, 22, 0, 0.9f},
          {K::Rock, 0, 20, 1.3f, 20},
          {K::Rock, -18, -20, 1.0f},
          {K::Tree, 20, -20, 1.1f},
          {K::Tree, -20, 22}},
         {{{-8, -8, 8, 8}, Color::Hex(0x24405E), -0.3f}},
         Palette::Path,
         Color::Hex(0x4D4438),
         Palette::Stone,
         Palette::Leaf},
        // Two snowy islands joined by two bridges.
        {WorldType::Level_04,
         {R::Witch_Deer, R::Witch_Demon, R::Witch_Wizard, R::Witch_Wolf},
         26.0f,
         {-20, 0, -15},
         {{-34, -18, -6, 18}, {6, -18, 34, 18}, {-6, -14, 6, -8}, {-6, 8, 6, 14}},
         {{K::Pine, -28, 12},
          {K::Pine, -14, 8, 1.2f},
          {K::Pine, -24, -4},
          {K::Pine, 14, -10, 1.1f},
          {K::Pine, 26, 6},
          {K::Pine, 18, 14, 0.9f},
          {K::Rock, -10, -4, 1.2f, 35},
          {K::Rock, 10, 2, 1.3f, -25},
          {K::Rock, 28, -12, 1.0f},
          {K::Crystal, -30, -14, 0.8f},
          {K::Crystal, 30, 14, 0.8f}},
         {{{-6, -8, 6, 8}, Color::Hex(0x3C7FB0), -0.3f}},
         Color::Hex(0xE6EEF2),
         Color::Hex(0x3C7FB0),
         Palette::Iron,
         Color::Hex(0x2F6B4A)},

        // Each world's second layout, hunted on every second lap through the world order: the same
        // witches and colours on other ground.

        // Twin pine valleys either side of a wooded ridge, joined at both ends.
        {WorldType::Level_01,
         {R::Witch_Deer, R::Witch_Wolf},
         20.0f,
         {-14, 0, -24},
         {{-22, -28, -6, 28}, {6, -28, 22, 28}, {-6, -28, 6, -20}, {-6, 20, 6, 28}},
         {{K::Pine, -16, -14},
          {K::Pine, -11, 2, 1.2f},
          {K::Pine, -17, 16, 0.9f},
          {K::Pine, 15, -18, 1.1f},
          {K::Pine, 11, -2},
          {K::Pine, 17, 12, 1.3f},
          {K::Tree, -2, 24},
          {K::Tree, 2, -24, 0.9f},
          {K::Rock, -12, -22, 1.1f, 20},
          {K::Rock, 12, 22, 1.2f, -35},
          {K::Rock, 14, 4, 0.9f, 50}},
         {{{-6, -20, 6, 20}, Color::Hex(0x2F5530), 0.01f}},
         Palette::GrassDark,
         Color::Hex(0x3E6B3A),
         Palette::StoneDark,
         Palette::Leaf},
        // A burnt plateau, cut square at its corners, strewn with crystals and boulders.
        {WorldType::Level_02,
         {R::Witch_Demon, R::Witch_Wolf},
         22.0f,
         {0, 0, -24},
         {{-12, -26, 12, 26}, {-26, -12, 26, 12}, {-20, -20, 20, 20}},
         {{K::Crystal, -14, 10},
          {K::Crystal, 14, -10, 1.1f},
          {K::Crystal, 0, 14, 1.3f},
          {K::Crystal, -8, -12, 0.9f},
          {K::Crystal, 18, 14, 0.8f},
          {K::Rock, -18, -4, 1.2f, 30},
          {K::Rock, 8, 4, 1.4f, -10},
          {K::Rock, -4, 22, 1.0f, 45},
          {K::Rock, 6, -20, 1.1f, 15},
          {K::Rock, 20, -2, 0.9f, 70}},
         {{{-4, -4, 4, 4}, Palette::FireOrange, 0.01f}},
         Color::Hex(0x7A4A3A),
         Color::Hex(0x2E1E1E),
         Palette::Smoke,
         Palette::FireOrange},
        // Three ruined halls in a row, joined by narrow doors.
        {WorldType::Level_03,
         {R::Witch_Wizard, R::Witch_Deer},
         22.0f,
         {0, 0, -24},
         {{-20, -28, 20, -10}, {-4, -10, 4, -6}, {-20, -6, 20, 6}, {-4, 6, 4, 10}, {-20, 10, 20, 28}},
         {{K::Pillar, -12, -20},
          {K::Pillar, 12, -20},
          {K::Pillar, -14, 0, 0.9f},
          {K::Pillar, 14, 0, 0.9f},
          {K::Pillar, -12, 20},
          {K::Pillar, 12, 20},
          {K::Rock, 0, 0, 1.2f, 15},
          {K::Rock, -6, 16, 1.0f, -20},
          {K::Tree, 16, 24, 1.1f}},
         {{{-4, 14, 4, 24}, Color::Hex(0x24405E), -0.3f}},
         Palette::Path,
         Color::Hex(0x4D4438),
         Palette::Stone,
         Palette::Leaf},
        // A frozen shore round a lake, a causeway across its middle.
        {WorldType::Level_04,
         {R::Witch_Deer, R::Witch_Demon, R::Witch_Wizard, R::Witch_Wolf},
         24.0f,
         {-20, 0, -18},
         {{-28, -24, 28, -8}, {-28, 8, 28, 24}, {-28, -8, -14, 8}, {14, -8, 28, 8}, {-4, -8, 4, 8}},
         {{K::Pine, -24, 18},
          {K::Pine, -8, 20, 1.2f},
          {K::Pine, 22, 18, 0.9f},
          {K::Pine, 24, -18, 1.1f},
          {K::Pine, -22, -2},
          {K::Rock, 8, -16, 1.2f, 25},
          {K::Rock, -10, -14, 1.0f, -40},
          {K::Rock, 20, 2, 1.1f},
          {K::Crystal, 0, 16, 0.8f},
          {K::Crystal, -2, -20, 0.8f}},
         {{{-14, -8, -4, 8}, Color::Hex(0x3C7FB0), -0.3f}, {{4, -8, 14, 8}, Color::Hex(0x3C7FB0), -0.3f}},
         Color::Hex(0xE6EEF2),
         Color::Hex(0x3C7FB0),
         Palette::Iron,
         Color::Hex(0x2F6B4A)},
    };
}

const std::vector<LevelLayout>& AllLayouts() {
    static const std::vector<LevelLayout> layouts = Layouts();
    return layouts;
}

// Which of a world's layouts a player at `worldLevel` hunts: the first on the first lap through the
// world order (world levels 2 to 1 + order size), the next on the next lap, and round again.
std::size_t LapLayout(const PlayerStorage* playerStorage, const GameStorage* gameStorage, std::size_t layouts) {
    if (playerStorage == nullptr || gameStorage == nullptr || !playerStorage->ConcretePlayerData) return 0;
    const int worlds = static_cast<int>(gameStorage->GameParameters().orderWorlds.size());
    const int level = playerStorage->ConcretePlayerData->PlayerWorld.PlayerLevel.WorldLevel;
    if (worlds <= 0 || level < 2) return 0;
    return static_cast<std::size_t>((level - 2) / worlds) % layouts;
}

}  // namespace

void LevelContent::Fill(LevelStorage& storage, const PlayerStorage* playerStorage,
                        const GameStorage* gameStorage) {
    storage.levels.clear();
    // One template per world, in the order the worlds first appear, building the layout of the lap.
    std::vector<WorldType> worlds;
    for (const LevelLayout& layout : AllLayouts()) {
        if (std::find(worlds.begin(), worlds.end(), layout.world) == worlds.end()) worlds.push_back(layout.world);
    }
    for (WorldType world : worlds) {
        std::vector<const LevelLayout*> layouts;
        for (const LevelLayout& layout : AllLayouts()) {
            if (layout.world == world) layouts.push_back(&layout);
        }
        storage.levels.push_back({world, [layouts, playerStorage, gameStorage](engine::Node& root) {
                                      BuildLevel(root, *layouts[LapLayout(playerStorage, gameStorage,
                                                                          layouts.size())]);
                                  }});
    }
}

int LevelContent::LayoutCount() {
    return static_cast<int>(AllLayouts().size());
}

WorldType LevelContent::LayoutWorld(int index) {
    return AllLayouts().at(static_cast<std::size_t>(index)).world;
}

engine::Template LevelContent::LayoutTemplate(int index) {
    const LevelLayout* layout = &AllLayouts().at(static_cast<std::size_t>(index));
    return [layout](engine::Node& root) { BuildLevel(root, *layout); };
}

LocationController& LevelContent::BuildLocations(engine::Node& root, GameAssets& assets, LevelStorage& levels,
                                                 WitchesStorage& witchesStorage, engine::Node& hubSpawn) {
    engine::Node& node = root.CreateChild("LocationController");
    engine::Node& container = node.CreateChild("Level");
    container.SetPosition(kLocationOrigin);
    auto& locations = node.AddComponent<LocationController>();
    locations.dependencyContainerSO = &assets.dependencyContainer;
    locations.levelStorageSO = &levels;
    locations.playerStorageSO = &assets.playerStorage;
    locations.container = &container;
    locations.hubSpawnPosition = &hubSpawn;
    // Every location's mesh is built in the background from now on, behind the loading screen, so
    // that neither the first load nor a later travel builds one inside a frame.
    if (const engine::NavigationWorld* navigation = engine::NavigationWorld::Of(root.GetScene())) {
        for (const LevelLayout& layout : AllLayouts())
            navigation->PrepareArea(Navigation(layout).Moved(container.Position()));
    }

    // The population's centre is the centre of every level copy.
    engine::Node& witchesNode = root.CreateChild("WitchesController");
    witchesNode.SetPosition(kLocationOrigin);
    auto& witches = witchesNode.AddComponent<WitchesController>();
    witches.dependencyContainerSO = &assets.dependencyContainer;
    witches.playerStorageSO = &assets.playerStorage;
    witches.witchesStorageSO = &witchesStorage;
    witches.poolWitcherTypes = {ResourceType::Witch_Deer, ResourceType::Witch_Demon,
                                ResourceType::Witch_Wizard, ResourceType::Witch_Wolf};
    return locations;
}

void LevelContent::BuildTravelPoint(engine::Node& hub, GameAssets& assets) {
    DependencyContainer& registry = assets.dependencyContainer;
    engine::Node& node = hub.CreateChild("CatchWitchersPoint");
    node.SetLocalPosition(kTravelPointPosition);
    auto& zone = FloorZoneContent::Build(
        node, registry, kTravelZoneRadius,
        {Palette::Accent.WithAlpha(0.7f), Palette::WitchWizard.WithAlpha(0.85f)}, true);

    // The gate: two posts and a lintel behind the floor spot.
    engine::Node& body = node.CreateChild("Body");
    // The posts stand clear of the floor zone: their inner faces are at 1.9 - 0.175 = 1.725,
    // outside its radius of 1.4.
    for (float side : {-1.0f, 1.0f}) {
        ContentParts::MeshPart(body, side < 0 ? "PostL" : "PostR", MeshKind::Cylinder, Palette::WoodDark,
                               {1.9f * side, 1.3f, 1.2f}, {0.35f, 2.6f, 0.35f});
    }
    // Overlaps the post tops, spanning 2.525 to 2.875 where the posts end at 2.6, and reaches
    // 0.125 past their outer faces.
    ContentParts::MeshPart(body, "Lintel", MeshKind::Box, Palette::Wood, {0, 2.7f, 1.2f},
                           {4.4f, 0.35f, 0.45f});
    ContentParts::MeshPart(body, "Sign", MeshKind::Cone, Palette::WitchWizard, {0, 3.3f, 1.2f},
                           {0.6f, 0.8f, 0.6f});

    // Comes last because it is handed both the zone and the gate, which are kept as separate
    // nodes.
    auto& point = node.AddComponent<CatchWitchersPoint>();
    point.dependencyContainerSO = &registry;
    point.playerStorageSO = &assets.playerStorage;
    point.eventZone = &zone;
    point.bodyContainer = &body;
}
