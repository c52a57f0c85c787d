#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/physics/TriggerGrid.h"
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
// Each step finds the overlapping pairs that hold a trigger (a grid of the triggers on the ground
// plane, then exact tests), compares them with the previous step's and delivers OnTriggerEnter for the
// new ones. World shapes are kept between steps and made again only for colliders whose node moved
// (its transform version changed) or whose sizes changed. Buffers keep their capacity, so a steady frame
// allocates nothing.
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
    // in slot order, except those on `except`'s node. In a world of many colliders it looks only at the
    // solids near the box as the last step left them (gridded at the first query after it) and at the
    // colliders that moved or joined since (their nodes tell them); so there a collider's sizes, centre
    // or trigger flag changed while it stands still count from the next step.
    void FindSolids(const glm::vec3& min, const glm::vec3& max, const Node& except,
                    std::vector<WorldShape>& found);
    int ColliderCount() const { return liveCount; }
    // Overlapping trigger pairs found by the last step.
    std::size_t OverlapCount() const { return pairs.size(); }

    Scene& GetScene() const { return scene; }

private:
    friend class Collider;

    // A collider's world shape as last made, with what it was made from.
    struct Proxy {
        glm::vec3 min{0.0f}, max{0.0f};
        const Node* node = nullptr;
        bool trigger = false;
        bool made = false;     // false: make the shape before use
        bool gridded = false;  // finite bounds, covering `cells`
        TriggerGrid::CellRange cells;
        WorldShape shape;
        std::uint64_t madeVersion = 0;  // the node's transform version
        glm::vec4 madeSize{0.0f};
        glm::vec3 madeCenter{0.0f};
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void ForgetEmptySlots();
    // Brings a live slot's shape up to date.
    const Proxy& Refresh(int slot);
    void FindPairs();
    void PairWith(int slot, int triggerSlot);
    void GridSolids();
    // A collider's node moved, or it joined: the solid grid no longer shows where it is.
    void NoteMoved(int slot);
    void Deliver(int first, int second);

    Scene& scene;
    std::vector<Collider*> slots;
    std::vector<int> freeSlots;     // slots free to reuse
    std::vector<int> emptiedSlots;  // emptied since the last step: freed once old pairs are dropped
    int liveCount = 0;
    std::vector<Proxy> proxies;     // by slot
    std::vector<int> liveSlots;     // of this step
    std::vector<int> triggerSlots;  // of this step
    std::vector<int> wideTriggers;  // too large for the grid: every shape is tested against them
    TriggerGrid grid;
    TriggerGrid solidGrid;  // the solids where the last step saw them
    bool solidsGridded = false;
    std::vector<int> wideSolids;            // too large for the grid
    std::vector<int> movedSinceStep;        // slots, each once
    std::vector<unsigned char> movedFlags;  // by slot
    std::vector<int> candidates;            // of one query
    std::vector<std::uint64_t> pairs;       // sorted (low slot << 32 | high slot)
    std::vector<std::uint64_t> nextPairs;
    std::vector<std::uint64_t> entered;
};

}  // namespace engine
