/*
 * Caches the sphere trigger on Awake; collecting just deactivates the node, if canPickUp allows
 * it.
 */
#include "resources/PickUpObject.h"

#include "engine/physics/SphereCollider.h"
#include "engine/scene/Node.h"

void PickUpObject::Awake() {
    trigger = GetNode().GetComponent<engine::SphereCollider>();
}

void PickUpObject::PickUp(engine::Node&) {
    if (canPickUp) GetNode().SetActive(false);
}
