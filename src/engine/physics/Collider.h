#pragma once

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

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
//
// Settings change through setters, which tell the physics world: it remakes a collider's world shape
// only when its node moved or a setting changed, and leaves every other collider alone.
class Collider : public Component, private Node::MoveWatcher {
public:
    ~Collider() override;

    bool IsTrigger() const { return trigger; }
    void SetTrigger(bool value);
    // Offset in the node's local space.
    const glm::vec3& Center() const { return center; }
    void SetCenter(const glm::vec3& value);

    // The node's tag.
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    // The shape as it stands in the world now, made from the settings and the node's transform only.
    virtual WorldShape GetWorldShape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Stores a shape setting; a change reaches the physics world.
    template <class T>
    void ChangeSetting(T& setting, const T& value) {
        if (setting == value) return;
        setting = value;
        ShapeChanged();
    }

private:
    friend class PhysicsWorld;

    void NodeMoved() override { ShapeChanged(); }
    void ShapeChanged();

    bool trigger = false;
    glm::vec3 center{0.0f};
    PhysicsWorld* world = nullptr;
    int slot = -1;  // index in the world's table while registered
};

}  // namespace engine
