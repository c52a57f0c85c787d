#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/math/Color.h"
#include "engine/render/MeshKind.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws one low-poly shape on its node: flat shaded, tinted by the material colour "_Color" (its
// alpha below 1 draws it see-through). `size` and `offset` shape the part without touching the
// node, so children keep the node's own scale.
class MeshRenderer : public Component {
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
};

}  // namespace engine
