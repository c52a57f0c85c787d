#pragma once

#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/physics/WorldShape.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {

class PhysicsWorld;

// Base of every physics shape on a node (sphere, capsule, box, the character mover).
// A collider takes part in physics while it is enabled on an active node: it joins the scene's
// PhysicsWorld in OnEnable and leaves it in OnDisable. A scene without a PhysicsWorld logs an error
// when a collider is enabled in it, and the collider stays inert.
//
// Triggers: when a pair of live colliders on different nodes starts to overlap and at least one of
// them is a trigger, every live component of each node gets OnTriggerEnter(the other collider), in
// the Triggers phase of the next frame. A pair that separates and overlaps again enters again.
// Solid (non-trigger) colliders also block CharacterMover.
class Collider : public Component, private Node::MoveWatcher {
public:
    ~Collider() override;

    bool isTrigger = false;
    glm::vec3 center{0.0f};  // offset in the node's local space

    // The node's tag.
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    // The shape as it stands in the world now.
    virtual WorldShape GetWorldShape() const = 0;
    // The collider's own sizes (radius, height or box size). The world shape is made from these, the
    // centre and the node's transform only: the physics world keeps a shape until one of them changes.
    virtual glm::vec4 ShapeSize() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    void NodeMoved() override;

    PhysicsWorld* world = nullptr;
    int slot = -1;  // index in the world's table while registered
};

}  // namespace engine
