/*
 * Fills a pool of empty nodes at load and hands out the first idle one, creating another when all
 * are taken. Objects sit behind unique_ptr, so references already handed out stay valid when the
 * vector grows.
 */
#include "hub/EmptyObjectsPool.h"

#include "core/DependencyContainer.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeLink.h"

void EmptyObjectsPool::Awake() {
    // A negative size is raised to 0 first, as the cast would turn it into a huge unsigned number.
    objectsPool.reserve(static_cast<std::size_t>(poolSize > 0 ? poolSize : 0));
    for (int i = 0; i < poolSize; ++i)
        CreateEmptyObject();
    if (dependencyContainerSO == nullptr) {
        engine::Log::Error("EmptyObjectsPool has no registry to register in");
        return;
    }
    dependencyContainerSO->EmptyObjectsPool = this;
}

EmptyObject& EmptyObjectsPool::CreateEmptyObject() {
    engine::Node& node = GetNode().CreateChild("empty-temp");
    // Flights aiming at the spot link to it; its link is made here, at load, rather than in play.
    engine::NodeLink{node};
    objectsPool.push_back(std::make_unique<EmptyObject>(node));
    EmptyObject& object = *objectsPool.back();
    object.SetBusy(false);
    return object;
}

// Handing out does not reserve: two calls without a SetBusy(true) between them return the same
// object.
EmptyObject& EmptyObjectsPool::GetFreeEmptyObject() {
    for (const auto& object : objectsPool) {
        if (!object->IsBusy) return *object;
    }
    return CreateEmptyObject();
}
