#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/ShapeGrid.h"
#include "engine/physics/WorldShape.h"
#include "engine/scene/Scene.h"

namespace engine {

class Collider;

// The trigger and collision world of one scene. Whoever builds the scene creates one and keeps it
// alive as long as the scene: the constructor registers it as the scene's Triggers-phase system and
// as the world that colliders of that scene find (PhysicsWorld::Of); the destructor undoes both.
// Make it right after the scene and before any collider (an earlier collider stays inert), and end it
// before the scene (declare it after the scene).
//
// A step costs what changed since the last one. Colliders say when their node moved or a setting
// changed; only those shapes are made again, filed again in the grids (one of the triggers, one of
// the solids) and tested against what stands near them. Overlapping pairs that hold a trigger are
// kept between steps: a pair of two unchanged shapes stands as it was, and pairs new in this step get
// OnTriggerEnter. Buffers keep their capacity, so a steady frame allocates nothing.
class PhysicsWorld : public FrameSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of a scene, or null when it has none.
    static PhysicsWorld* Of(const Scene& scene);

    // Height of the flat floor that character movers stand on.
    float floorHeight = 0.0f;

    void Step(float deltaTime) override;

    // The world shapes of the live solid (non-trigger) colliders whose bounds meet the box min..max,
    // in slot order, except those on `except`'s node: the solids filed near the box and every collider
    // that changed or joined since the last step.
    void FindSolids(const glm::vec3& min, const glm::vec3& max, const Node& except,
                    std::vector<WorldShape>& found);
    int ColliderCount() const { return liveCount; }
    // Overlapping trigger pairs standing after the last step.
    std::size_t OverlapCount() const { return pairs.size(); }

    Scene& GetScene() const { return scene; }

private:
    friend class Collider;

    // Where a shape is filed: in its kind's grid, or with the shapes too large for it.
    enum class Filing : unsigned char { None, Grid, Wide };

    // A collider's world shape as last made, filed by its bounds and trigger flag as they were then.
    struct Proxy {
        glm::vec3 min{0.0f}, max{0.0f};
        const Node* node = nullptr;
        bool trigger = false;
        bool stale = true;  // the shape must be made before use
        Filing filing = Filing::None;
        ShapeGrid::CellRange cells;  // while filed in a grid
        WorldShape shape;
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void ForgetEmptySlots();
    // The collider's node moved or a setting changed, or it joined.
    void NoteChanged(int slot);
    // Brings a live slot's shape up to date and files it where it stands now.
    const Proxy& Refresh(int slot);
    void Unfile(int slot);
    // Every pair of the changed shape in `slot` with a shape it overlaps now, into foundPairs.
    void FindOverlaps(int slot);
    void PairWith(int slot, int other);
    void Deliver(int first, int second);

    ShapeGrid& GridOf(bool trigger) { return trigger ? triggerGrid : solidGrid; }
    std::vector<int>& WideOf(bool trigger) { return trigger ? wideTriggers : wideSolids; }

    Scene& scene;
    std::vector<Collider*> slots;
    std::vector<int> freeSlots;     // slots free to reuse
    std::vector<int> emptiedSlots;  // emptied since the last step: freed once old pairs are dropped
    int liveCount = 0;
    std::vector<Proxy> proxies;  // by slot
    ShapeGrid triggerGrid;
    ShapeGrid solidGrid;
    std::vector<int> wideTriggers;  // too large for the grid, or without finite bounds
    std::vector<int> wideSolids;
    std::vector<int> changedSinceStep;        // slots, each once
    std::vector<unsigned char> changedFlags;  // by slot
    std::vector<int> candidates;              // of one query
    std::vector<std::uint64_t> pairs;         // sorted (low slot << 32 | high slot)
    std::vector<std::uint64_t> keptPairs;     // of this step: between unchanged shapes
    std::vector<std::uint64_t> droppedPairs;  // of this step: old pairs of changed shapes
    std::vector<std::uint64_t> foundPairs;    // of this step: pairs of changed shapes
    std::vector<std::uint64_t> entered;
};

}  // namespace engine
