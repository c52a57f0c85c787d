/*
 * Stores the points of a line and lists the component in RenderList from OnEnable until OnDisable.
 * An index out of range is ignored on writing and gives the origin on reading.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/RenderList.h"

namespace engine {

// Points below the new count are kept; a negative count empties the line.
void LineRenderer::SetPositionCount(int count) {
    positions.resize(count > 0 ? static_cast<std::size_t>(count) : 0u);
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index >= 0 && index < PositionCount()) positions[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? positions[static_cast<std::size_t>(index)]
                                                 : glm::vec3(0.0f);
}

void LineRenderer::SetPositions(const std::vector<glm::vec3>& points) {
    positions.assign(points.begin(), points.end());
}

void LineRenderer::OnEnable() {
    RenderList<LineRenderer>::Add(this);
}
void LineRenderer::OnDisable() {
    RenderList<LineRenderer>::Remove(this);
}

}  // namespace engine
