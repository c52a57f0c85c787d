#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/ResourceType.h"
#include "engine/events/Hook.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
}
class Resource;
class ResourceMover;
class ResourcesStorage;

// The pool of flying resource copies and the three ways to send one: plain, with a jump near the
// target and a pause, or with a jump along the start-to-target direction.
class ResourcePoolController : public engine::Component {
public:
    using Callback = std::function<void()>;

    static constexpr int kInitialCopiesPerRecord = 20;

    // Start, target, type, callback (may be empty), shrink on arrival.
    static inline engine::Hook<glm::vec3, engine::Node*, ResourceType, Callback, bool> PlayResourceMoveAction;
    // As above, plus the pause before homing.
    static inline engine::Hook<glm::vec3, engine::Node*, ResourceType, Callback, bool, float>
        PlayResourceMoveWithJumpAction;
    static inline engine::Hook<glm::vec3, engine::Node*, ResourceType, Callback, bool>
        PlayResourceMoveDirectionAction;

    ResourcesStorage* resourcesStorageSO = nullptr;

    const std::vector<ResourceMover*>& ResourceMovers() const { return resourceMovers; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void PlayResourceMove(glm::vec3 start, engine::Node* target, ResourceType type, Callback callback,
                          bool scaleEnd);
    void PlayResourceWithJumpMove(glm::vec3 start, engine::Node* target, ResourceType type, Callback callback,
                                  bool scaleEnd, float delayToMove);
    void PlayResourceMoveDirection(glm::vec3 start, engine::Node* target, ResourceType type,
                                   Callback callback, bool scaleEnd);

    // The first idle copy of the type, or a new one (null when the catalogue has no such record).
    ResourceMover* GetFreeResource(ResourceType type);

private:
    ResourceMover* CreateMover(const Resource& record);
    void Play(glm::vec3 start, engine::Node* target, ResourceType type, Callback callback, bool scaleEnd,
              bool withJump, bool directionMove, float delayToMove);

    std::vector<ResourceMover*> resourceMovers;
};
