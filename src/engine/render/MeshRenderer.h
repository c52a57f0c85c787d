#pragma once

#include <cstdint>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Color.h"
#include "engine/render/MeshKind.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine {

// Draws one low-poly shape on its node: flat shaded, tinted by the material colour "_Color" (its
// alpha below 1 draws it see-through). `size` and `offset` shape the part without touching the
// node, so children keep the node's own scale. Aligned, so that the renderer's reads of it every frame
// cover four cache lines rather than five.
class alignas(64) MeshRenderer : public Component {
public:
    static constexpr std::string_view kColorProperty = "_Color";

    MeshKind mesh = MeshKind::Box;
    Color color = Color::White();
    glm::vec3 size{1.0f};
    glm::vec3 offset{0.0f};
    // Euler degrees of the part inside its node (z, x, y as the node's).
    glm::vec3 rotation{0.0f};
    // Lit by the sun; unlit parts show their colour as it is (glows, markers).
    bool lit = true;

    // The material colour by property name; only "_Color" exists (others log once and do nothing).
    void SetColor(std::string_view property, const Color& value);
    Color GetColor(std::string_view property) const;

    void OnEnable() override;
    void OnDisable() override;

    // For the renderer: the scene it draws in (read without the node), and the part's model matrix
    // with the radius of a sphere round it, kept until the node moves or the part's size, offset or
    // rotation change.
    const Scene* DrawnIn() const { return &GetScene(); }
    const glm::mat4& Model(float& radius) {
        if (placedVersion != GetNode().TransformVersion() || placedSize != size || placedOffset != offset ||
            placedRotation != rotation)
            Place();
        radius = placedRadius;
        return placedModel;
    }

private:
    void Place();

    std::uint64_t placedVersion = ~std::uint64_t{0};
    float placedRadius = 0.0f;
    glm::vec3 placedSize{0.0f}, placedOffset{0.0f}, placedRotation{0.0f};
    glm::quat placedTurn{1.0f, 0.0f, 0.0f, 0.0f};  // of placedRotation, when that is not zero
    glm::mat4 placedModel{1.0f};
};

}  // namespace engine
