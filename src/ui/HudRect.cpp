/*
 * Enabled controls register themselves in one static list, and the static queries walk that list,
 * skipping those whose node is inactive in the hierarchy. Every query grows a control's rect by a
 * margin and then tests a single point, so a label with a size is handled as its centre against a
 * larger rect. Covers and CoversWorld only answer yes or no, while PushOut returns a corrected
 * position.
 */
#include "ui/HudRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIRect.h"

void HudRect::OnEnable() {
    // The search keeps a control from being listed twice.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void HudRect::OnDisable() {
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

engine::Rect HudRect::ScreenRect() const {
    const engine::UIRect* rect = GetNode().GetComponent<engine::UIRect>();
    return rect != nullptr ? rect->ScreenRect() : engine::Rect{};
}

namespace {

// The margin goes on both sides: a size of 100 with a margin of 5 becomes 110, starting 5 earlier.
engine::Rect Grown(const engine::Rect& rect, glm::vec2 margin) {
    return {rect.min - margin, rect.size + margin * 2.0f};
}

// The comparisons are strict, so a point exactly on an edge is outside. PushOut relies on this: it
// moves points onto an edge and must then find them clear.
bool Inside(const engine::Rect& rect, glm::vec2 p) {
    return rect.size.x > 0.0f && rect.size.y > 0.0f && p.x > rect.min.x && p.y > rect.min.y &&
           p.x < rect.Max().x && p.y < rect.Max().y;
}

}  // namespace

bool HudRect::Covers(glm::vec2 point, glm::vec2 margin) {
    for (const HudRect* hud : all) {
        if (hud->GetNode().ActiveInHierarchy() && Inside(Grown(hud->ScreenRect(), margin), point)) return true;
    }
    return false;
}

bool HudRect::CoversWorld(engine::Scene& scene, const glm::vec3& world, glm::vec2 margin) {
    if (all.empty()) return false;
    const engine::Camera* camera = engine::Camera::Main(scene);
    if (camera == nullptr) return false;
    const glm::vec3 p = camera->WorldToScreenPoint(world, engine::Screen::Size());
    return p.z > 0.0f && Covers(glm::vec2(p), margin);
}

glm::vec2 HudRect::PushOut(glm::vec2 point, glm::vec2 halfSize, glm::vec2 screen) {
    // Later controls in the same pass test the point as already moved.
    glm::vec2 p = point;
    // A few passes: leaving one control can lead into a neighbour.
    for (int pass = 0; pass < 4; ++pass) {
        bool moved = false;
        for (const HudRect* hud : all) {
            if (!hud->GetNode().ActiveInHierarchy()) continue;
            const engine::Rect r = Grown(hud->ScreenRect(), halfSize);
            if (!Inside(r, p)) continue;
            // The nearest edge that leads back onto the screen.
            const float left = p.x - r.min.x, right = r.Max().x - p.x;
            const float down = p.y - r.min.y, up = r.Max().y - p.y;
            float best = 1.0e9f;
            glm::vec2 to = p;
            // For a grown rect spanning 90 to 210 on both axes and a point at (95, 150), the
            // distances are 5, 115, 60 and 60, so the point goes to (90, 150). An edge that would
            // put part of the label off the screen is refused, however near it is; if all four are
            // refused, the point stays.
            auto consider = [&](float distance, glm::vec2 candidate) {
                const bool onScreen = candidate.x >= halfSize.x && candidate.x <= screen.x - halfSize.x &&
                                      candidate.y >= halfSize.y && candidate.y <= screen.y - halfSize.y;
                if (onScreen && distance < best) {
                    best = distance;
                    to = candidate;
                }
            };
            consider(left, {r.min.x, p.y});
            consider(right, {r.Max().x, p.y});
            consider(down, {p.x, r.min.y});
            consider(up, {p.x, r.Max().y});
            if (to != p) {
                p = to;
                moved = true;
            }
        }
        if (!moved) break;
    }
    return p;
}
