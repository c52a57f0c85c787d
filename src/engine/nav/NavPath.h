#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine {

enum class NavPathStatus { Complete, Partial, Invalid };

// A calculated path: its corners from start to end. Reusing one path keeps its capacity.
class NavPath {
public:
    static constexpr int kMaxCorners = 256;

    NavPath() { corners.reserve(kMaxCorners); }

    const std::vector<glm::vec3>& Corners() const { return corners; }
    NavPathStatus Status() const { return status; }
    void Clear() {
        corners.clear();
        status = NavPathStatus::Invalid;
    }

private:
    friend class NavigationWorld;

    std::vector<glm::vec3> corners;
    NavPathStatus status = NavPathStatus::Invalid;
};

}  // namespace engine
