/*
 * Sends flying copies of resources from a point to a target node, reusing idle copies where it
 * can. The static hooks lead to three handlers that differ only in the jump, direction and delay
 * values they pass to Play. Play takes a copy from GetFreeResource, places it at the start and
 * hands it the callback through Config. Copies are made under this node in Awake, and later
 * whenever no idle one of the type is left.
 */
#include "resources/ResourcePoolController.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "resources/ResourceMover.h"
#include "resources/ResourcesStorage.h"

void ResourcePoolController::Awake() {
    if (resourcesStorageSO == nullptr) {
        engine::Log::Error("ResourcePoolController has no resource catalogue; no resource can fly");
        return;
    }
    const std::vector<Resource>& records = resourcesStorageSO->Resources.resources;
    // With six records this makes room for 6 * 20 = 120 pointers, so the loops below fill the list
    // without reallocating.
    resourceMovers.reserve(records.size() * kInitialCopiesPerRecord);
    for (const Resource& record : records) {
        for (int i = 0; i < kInitialCopiesPerRecord; ++i) {
            // A failure lies in the record's template, so the other copies would fail the same
            // way; stopping here logs it once per record instead of 20 times.
            if (CreateMover(record) == nullptr) break;
        }
    }
}

void ResourcePoolController::OnEnable() {
    PlayResourceMoveAction.Add(this, &ResourcePoolController::PlayResourceMove);
    PlayResourceMoveWithJumpAction.Add(this, &ResourcePoolController::PlayResourceWithJumpMove);
    PlayResourceMoveDirectionAction.Add(this, &ResourcePoolController::PlayResourceMoveDirection);
}

// The hooks are static and outlive this component, so a handler left on them would still be called
// on a disabled or destroyed pool.
void ResourcePoolController::OnDisable() {
    PlayResourceMoveAction.Remove(this, &ResourcePoolController::PlayResourceMove);
    PlayResourceMoveWithJumpAction.Remove(this, &ResourcePoolController::PlayResourceWithJumpMove);
    PlayResourceMoveDirectionAction.Remove(this, &ResourcePoolController::PlayResourceMoveDirection);
}

void ResourcePoolController::PlayResourceMove(glm::vec3 start, engine::Node* target, ResourceType type,
                                              Callback callback, bool scaleEnd) {
    Play(start, target, type, std::move(callback), scaleEnd, false, false, 0.0f);
}

void ResourcePoolController::PlayResourceWithJumpMove(glm::vec3 start, engine::Node* target,
                                                      ResourceType type, Callback callback, bool scaleEnd,
                                                      float delayToMove) {
    Play(start, target, type, std::move(callback), scaleEnd, true, false, delayToMove);
}

void ResourcePoolController::PlayResourceMoveDirection(glm::vec3 start, engine::Node* target,
                                                       ResourceType type, Callback callback, bool scaleEnd) {
    Play(start, target, type, std::move(callback), scaleEnd, true, true, 0.0f);
}

void ResourcePoolController::Play(glm::vec3 start, engine::Node* target, ResourceType type, Callback callback,
                                  bool scaleEnd, bool withJump, bool directionMove, float delayToMove) {
    if (target == nullptr) {
        // Nowhere to fly to: what the flight stands for still arrives.
        engine::Log::Warning("ResourcePoolController: a resource flight without a target lands at once");
        if (callback) callback();
        return;
    }
    ResourceMover* mover = GetFreeResource(type);
    // GetFreeResource has already logged the reason. The callback runs at once instead of on
    // arrival, so that what the sender does on landing still happens.
    if (mover == nullptr) {
        if (callback) callback();
        return;
    }
    mover->GetNode().SetPosition(start);
    mover->Config(*target, std::move(callback), scaleEnd, withJump, directionMove, delayToMove);
}

// Handing a copy out does not claim it: a second call before its flight begins can return the same
// one, which is why Play configures it straight away.
ResourceMover* ResourcePoolController::GetFreeResource(ResourceType type) {
    for (ResourceMover* mover : resourceMovers) {
        if (!mover->IsBusy() && mover->ResourceType == type) return mover;
    }
    const Resource* record =
        resourcesStorageSO != nullptr ? resourcesStorageSO->Resources.GetResource(type) : nullptr;
    if (record == nullptr) {
        engine::Log::Error("ResourcePoolController: the catalogue has no resource type " +
                           std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    return CreateMover(*record);
}

ResourceMover* ResourcePoolController::CreateMover(const Resource& record) {
    if (!record.ResourceMoverTemplate) {
        engine::Log::Error("ResourcePoolController: no flying template for resource type " +
                           std::to_string(static_cast<int>(record.ResourceType)));
        return nullptr;
    }
    engine::Node& copy = GetScene().Instantiate(record.ResourceMoverTemplate, &GetNode());
    ResourceMover* mover = copy.GetComponent<ResourceMover>();
    if (mover == nullptr) {
        engine::Log::Error("ResourcePoolController: the flying template of resource type " +
                           std::to_string(static_cast<int>(record.ResourceType)) + " has no ResourceMover");
        // The copy already sits in the scene under this node; returning without destroying it
        // would leave it there with nothing keeping track of it.
        GetScene().Destroy(copy);
        return nullptr;
    }
    resourceMovers.push_back(mover);
    // GetFreeResource matches on this field, so it is set from the record and does not depend on
    // what the template holds.
    mover->ResourceType = record.ResourceType;
    mover->Reserve();
    return mover;
}
