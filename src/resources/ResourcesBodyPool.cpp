/*
 * Keeps body models ready for the backpack and registers itself in the dependency container so
 * that the pool can be found. Awake makes a first batch of each type; after that GetFreeBody hands
 * out an idle body or has CreateResourceBody add one. Bodies are never removed from the list, only
 * parked and reused.
 */
#include "resources/ResourcesBodyPool.h"

#include <string>

#include "core/DependencyContainer.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "resources/ResourceBody.h"
#include "resources/ResourcesStorage.h"

namespace {

constexpr ResourceType kAllTypes[] = {ResourceType::Coin,        ResourceType::Witch_Deer,
                                      ResourceType::Witch_Demon, ResourceType::Witch_Wizard,
                                      ResourceType::Witch_Wolf,  ResourceType::Torch};

}  // namespace

void ResourcesBodyPool::Awake() {
    if (dependencyContainerSO != nullptr) {
        dependencyContainerSO->ResourcesBodyPool = this;
    } else {
        engine::Log::Error("ResourcesBodyPool has no registry; the backpack cannot find it");
    }
    // Six types with five bodies each make 30 pointers, so the loops below do not reallocate.
    resourceBodies.reserve(std::size(kAllTypes) * kInitialBodiesPerType);
    for (ResourceType type : kAllTypes) {
        for (int i = 0; i < kInitialBodiesPerType; ++i) {
            if (CreateResourceBody(type) == nullptr) break;  // logged once for the type
        }
    }
}

// The body is not claimed here: IsBusy stays false until the caller runs Config on it, and until
// then another request for the type gets the same body.
ResourceBody* ResourcesBodyPool::GetFreeBody(ResourceType type) {
    for (ResourceBody* body : resourceBodies) {
        if (!body->IsBusy() && body->ResourceType == type) return body;
    }
    return CreateResourceBody(type);
}

ResourceBody* ResourcesBodyPool::CreateResourceBody(ResourceType type) {
    const Resource* record =
        resourcesStorageSO != nullptr ? resourcesStorageSO->Resources.GetResource(type) : nullptr;
    if (record == nullptr || !record->ResourceBodyTemplate) {
        engine::Log::Error("ResourcesBodyPool: no body template for resource type " +
                           std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    engine::Node& copy = GetScene().Instantiate(record->ResourceBodyTemplate, &GetNode());
    ResourceBody* body = copy.GetComponent<ResourceBody>();
    if (body == nullptr) {
        engine::Log::Error("ResourcesBodyPool: the body template of resource type " +
                           std::to_string(static_cast<int>(type)) + " has no ResourceBody");
        GetScene().Destroy(copy);
        return nullptr;
    }
    resourceBodies.push_back(body);
    // Switches the new body off and moves it to the parent saved by ResourceBody::Awake, which
    // therefore has to have run by this point.
    body->Reserve();
    return body;
}
