/*
 * Ties a collider to the scene's physics world while it is enabled. Setter changes and node moves
 * both end in ShapeChanged, which only marks the shape as stale; the world remakes it later.
 */
#include "engine/physics/Collider.h"

#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"

namespace engine {

Collider::~Collider() {
    // Null after OnDisable or once the world is destroyed, so nothing is unregistered twice.
    if (world != nullptr) world->Unregister(*this);
}

const std::string& Collider::Tag() const {
    return GetNode().Tag();
}

bool Collider::CompareTag(std::string_view tag) const {
    return GetNode().CompareTag(tag);
}

void Collider::OnEnable() {
    PhysicsWorld* found = PhysicsWorld::Of(GetScene());
    if (found == nullptr) {
        Log::Error("Collider on '" + GetNode().Name() + "': the scene has no physics world");
        return;
    }
    found->Register(*this);
}

void Collider::SetTrigger(bool value) {
    ChangeSetting(trigger, value);
}

void Collider::SetCenter(const glm::vec3& value) {
    ChangeSetting(center, value);
}

void Collider::ShapeChanged() {
    if (world != nullptr) world->NoteChanged(slot);
}

void Collider::OnDisable() {
    if (world != nullptr) world->Unregister(*this);
}

}  // namespace engine
