#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/ShapeTests.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

std::vector<PhysicsWorld*>& Worlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

std::uint64_t PairKey(int a, int b) {
    const auto low = static_cast<std::uint64_t>(std::min(a, b));
    const auto high = static_cast<std::uint64_t>(std::max(a, b));
    return low << 32 | high;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& owner) : scene(owner) {
    Worlds().push_back(this);
    scene.AddSystem(FramePhase::Triggers, *this);
}

PhysicsWorld::~PhysicsWorld() {
    scene.RemoveSystem(*this);
    auto& worlds = Worlds();
    worlds.erase(std::remove(worlds.begin(), worlds.end(), this), worlds.end());
    for (Collider* c : slots) {
        if (c == nullptr) continue;
        c->world = nullptr;
        c->slot = -1;
    }
}

PhysicsWorld* PhysicsWorld::Of(const Scene& scene) {
    for (PhysicsWorld* w : Worlds()) {
        if (&w->scene == &scene) return w;
    }
    return nullptr;
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.world == this) return;
    int slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
        slots[slot] = &collider;
    } else {
        slot = static_cast<int>(slots.size());
        slots.push_back(&collider);
    }
    collider.world = this;
    collider.slot = slot;
    ++liveCount;
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.world != this) return;
    slots[collider.slot] = nullptr;
    // The slot is reused only after the next step has dropped its old pairs, so a new collider in it
    // never inherits an overlap.
    emptiedSlots.push_back(collider.slot);
    collider.world = nullptr;
    collider.slot = -1;
    --liveCount;
}

void PhysicsWorld::ForgetEmptySlots() {
    if (emptiedSlots.empty()) return;
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                               [this](std::uint64_t key) {
                                   return slots[key >> 32] == nullptr || slots[key & 0xffffffffu] == nullptr;
                               }),
                pairs.end());
    freeSlots.insert(freeSlots.end(), emptiedSlots.begin(), emptiedSlots.end());
    emptiedSlots.clear();
}

void PhysicsWorld::Step(float) {
    ForgetEmptySlots();
    FindPairs();

    entered.clear();
    std::set_difference(nextPairs.begin(), nextPairs.end(), pairs.begin(), pairs.end(),
                        std::back_inserter(entered));
    pairs.swap(nextPairs);

    // Handlers may enable, disable or destroy colliders; each delivery checks that both still stand.
    for (std::uint64_t key : entered)
        Deliver(static_cast<int>(key >> 32), static_cast<int>(key & 0xffffffffu));
}

void PhysicsWorld::FindPairs() {
    proxies.clear();
    for (int slot = 0; slot < static_cast<int>(slots.size()); ++slot) {
        const Collider* c = slots[slot];
        if (c == nullptr) continue;
        Proxy p;
        p.shape = c->GetWorldShape();
        ShapeTests::Bounds(p.shape, p.min, p.max);
        p.minX = p.min.x;
        p.maxX = p.max.x;
        p.slot = slot;
        p.trigger = c->isTrigger;
        proxies.push_back(p);
    }
    std::sort(proxies.begin(), proxies.end(), [](const Proxy& a, const Proxy& b) {
        return a.minX < b.minX || (a.minX == b.minX && a.slot < b.slot);
    });

    nextPairs.clear();
    const std::size_t count = proxies.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Proxy& a = proxies[i];
        for (std::size_t j = i + 1; j < count && proxies[j].minX <= a.maxX; ++j) {
            const Proxy& b = proxies[j];
            if (!a.trigger && !b.trigger) continue;
            if (a.max.y < b.min.y || b.max.y < a.min.y || a.max.z < b.min.z || b.max.z < a.min.z) continue;
            // Shapes of one node are one body.
            if (&slots[a.slot]->GetNode() == &slots[b.slot]->GetNode()) continue;
            if (!ShapeTests::Overlap(a.shape, b.shape)) continue;
            nextPairs.push_back(PairKey(a.slot, b.slot));
        }
    }
    std::sort(nextPairs.begin(), nextPairs.end());
}

void PhysicsWorld::Deliver(int first, int second) {
    Collider* a = slots[first];
    Collider* b = slots[second];
    if (a == nullptr || b == nullptr) return;
    const auto stillThere = [&] { return slots[first] == a && slots[second] == b; };
    const auto deliverTo = [&](Collider& receiver, Collider& other) {
        const Node& node = receiver.GetNode();
        // By index: a handler may add components to its node.
        for (std::size_t i = 0; i < node.Components().size() && stillThere(); ++i) {
            Component& c = *node.Components()[i];
            if (c.IsActiveAndEnabled()) c.OnTriggerEnter(other);
        }
    };
    deliverTo(*a, *b);
    deliverTo(*b, *a);
}

}  // namespace engine
