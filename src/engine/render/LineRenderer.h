#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// A ribbon through ordered world points, turned to face the camera. The dashed pattern repeats
// `textureScale.x` times along the whole line, shifted by `textureOffset.x` repeats.
class LineRenderer : public Component {
public:
    enum class Pattern { Solid, Dashed };

    float width = 0.1f;
    Color color = Color::White();
    Pattern pattern = Pattern::Solid;
    glm::vec2 textureScale{1.0f, 1.0f};
    glm::vec2 textureOffset{0.0f, 0.0f};
    // Points are in world space; otherwise in the node's space.
    bool useWorldSpace = true;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, const glm::vec3& position);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<glm::vec3>& points);
    const std::vector<glm::vec3>& Positions() const { return positions; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<glm::vec3> positions;
};

}  // namespace engine
