/*
 * Builds the collider's world capsule through CapsuleShape::Upright, which CharacterMover uses
 * too.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/CapsuleShape.h"

namespace engine {

WorldShape CapsuleCollider::GetWorldShape() const {
    return CapsuleShape::Upright(GetNode(), Center(), radius, height);
}

}  // namespace engine
