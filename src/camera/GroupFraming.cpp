#include "camera/GroupFraming.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "camera/CameraPose.h"
#include "camera/VirtualCamera.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace {

// Room for a pillar, the hero and a full crowd without growing in play.
constexpr std::size_t kSubjectsRoom = 32;

}  // namespace

void GroupFraming::Awake() {
    subjects.reserve(kSubjectsRoom);
    const auto* camera = GetNode().GetComponent<VirtualCamera>();
    if (camera == nullptr) {
        engine::Log::Error("GroupFraming is not on a virtual camera; it frames nothing");
        return;
    }
    closestSize = camera->OrthographicSize;
}

void GroupFraming::Frame(const engine::Node& followed, CameraPose& pose, float aspect) const {
    if (!gatherSubjects || closestSize <= 0.0f || aspect <= 0.0f) return;
    subjects.clear();
    gatherSubjects(followed, subjects);
    if (subjects.empty()) return;

    // The group's extent across and up the view: every corner of every body's box.
    const glm::vec3 right = pose.rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = pose.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const ShotSubject& subject : subjects) {
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 p = subject.base + glm::vec3((corner & 1) != 0 ? subject.radius : -subject.radius,
                                                         (corner & 2) != 0 ? subject.height : 0.0f,
                                                         (corner & 4) != 0 ? subject.radius : -subject.radius);
            const glm::vec2 seen(glm::dot(p, right), glm::dot(p, up));
            low = glm::min(low, seen);
            high = glm::max(high, seen);
        }
    }

    const bool landscape = aspect > 1.0f;
    const glm::vec2 windowLow = landscape ? landscapeLow : portraitLow;
    const glm::vec2 windowHigh = landscape ? landscapeHigh : portraitHigh;
    const glm::vec2 window = glm::max(windowHigh - windowLow, glm::vec2(0.05f));
    // Half the view's height that fits the group into the window, both ways.
    const glm::vec2 extent = high - low;
    const float fit = std::max(extent.x / (window.x * aspect), extent.y / window.y) * 0.5f;
    const float widened = pose.orthographicSize / closestSize;
    pose.orthographicSize = std::max(pose.orthographicSize, fit * widened);

    // The window's middle sits this far from the view's middle, in view units.
    const glm::vec2 half(pose.orthographicSize * aspect, pose.orthographicSize);
    const glm::vec2 windowMiddle = ((windowLow + windowHigh) - glm::vec2(1.0f)) * half;
    const glm::vec2 groupMiddle = (low + high) * 0.5f;
    const glm::vec2 now(glm::dot(pose.position, right), glm::dot(pose.position, up));
    const glm::vec2 shift = groupMiddle - windowMiddle - now;
    pose.position += right * shift.x + up * shift.y;
}
