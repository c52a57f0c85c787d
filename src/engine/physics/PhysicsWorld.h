#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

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
// Each step finds the overlapping pairs (sort and sweep on x, then exact tests), compares them with
// the previous step's and delivers OnTriggerEnter for the new ones. Buffers keep their capacity, so a
// steady frame allocates nothing.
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

    // Live colliders (in registration slots; empty slots are skipped).
    template <class F>
    void ForEachCollider(F&& visit) const {
        for (Collider* c : slots) {
            if (c != nullptr) visit(*c);
        }
    }
    int ColliderCount() const { return liveCount; }
    // Overlapping trigger pairs found by the last step.
    std::size_t OverlapCount() const { return pairs.size(); }

    Scene& GetScene() const { return scene; }

private:
    friend class Collider;

    struct Proxy {
        float minX, maxX;
        glm::vec3 min, max;
        WorldShape shape;
        int slot;
        bool trigger;
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void ForgetEmptySlots();
    void FindPairs();
    void Deliver(int first, int second);

    Scene& scene;
    std::vector<Collider*> slots;
    std::vector<int> freeSlots;     // slots free to reuse
    std::vector<int> emptiedSlots;  // emptied since the last step: freed once old pairs are dropped
    int liveCount = 0;
    std::vector<Proxy> proxies;
    std::vector<std::uint64_t> pairs;  // sorted (low slot << 32 | high slot)
    std::vector<std::uint64_t> nextPairs;
    std::vector<std::uint64_t> entered;
};

}  // namespace engine
