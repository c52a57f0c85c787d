/*
 * Draws a line along the navigation mesh from the hero to a target chosen through
 * SetTargetTransform. Update decides when the corners are out of date, has Recalculate find them
 * again, moves the drawn points towards them and passes the points to the renderer. The corners in
 * path and the points in resultPath are kept equal in number, and the points are what is drawn.
 */
#include "tutorial/TutorialArrowPath.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/DependencyContainer.h"
#include "core/GameManager.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "hero/PlayerController.h"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

void TutorialArrowPath::Awake() {
    if (dependencyContainerSO != nullptr) dependencyContainerSO->TutorialArrowPath = this;
    // Room for the longest path up front, so resizing the points in Recalculate does not allocate
    // during play.
    resultPath.reserve(engine::NavPath::kMaxCorners);
}

void TutorialArrowPath::OnEnable() {
    GameManager::PrepareLevelAction.Add(this, &TutorialArrowPath::Prepare);
}

void TutorialArrowPath::OnDisable() {
    GameManager::PrepareLevelAction.Remove(this, &TutorialArrowPath::Prepare);
}

void TutorialArrowPath::Prepare() {
    if (pathRenderer != nullptr) pathRenderer->SetEnabled(useLineRenderer);
    const PlayerController* hero = dependencyContainerSO != nullptr ? dependencyContainerSO->PlayerController : nullptr;
    pointFrom = hero != nullptr ? &hero->GetNode() : nullptr;
}

void TutorialArrowPath::SetTargetTransform(const engine::Node* target) {
    // The arrow may pass null on every frame, so an already cleared path returns early. Leftover
    // points are still cleared when the link itself reads null.
    if (target == nullptr) {
        // Nothing to lead to: no line is left lying on the floor.
        if (targetTransform.Get() == nullptr && resultPath.empty()) return;
        targetTransform.Reset();
        resultPath.clear();
        path.Clear();
        elapsed = 0.0f;
        if (pathRenderer != nullptr) pathRenderer->SetPositionCount(0);
    } else if (targetTransform.Get() != target) {
        targetTransform = engine::NodeLink(*target);
        // A new end: look for the way at once rather than after a whole delay.
        elapsed = updateDelay + 1.0f;
        newEnd = true;
    }
}

void TutorialArrowPath::Update() {
    const engine::Node* target = targetTransform.Get();
    if (target == nullptr) return;
    const float deltaTime = GetScene().Time().DeltaTime();
    elapsed += deltaTime;
    // Measured from where the ends stood at the last calculation, not at the last frame, so slow
    // movement adds up until it counts.
    const bool endsMoved = glm::distance(target->Position(), pathTo) > kGlideReach ||
                           (pointFrom != nullptr && glm::distance(pointFrom->Position(), pathFrom) > kGlideReach);
    if (elapsed > updateDelay || endsMoved) {
        elapsed = 0.0f;
        Recalculate(*target);
    }
    const std::vector<glm::vec3>& corners = path.Corners();
    const std::size_t count = std::min(corners.size(), resultPath.size());
    const float glide = std::clamp(smoothMoveLerp * deltaTime, 0.0f, 1.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3 goal = corners[i] + kUp * height;
        const glm::vec3 glided = resultPath[i] + (goal - resultPath[i]) * glide;
        // With a glide of 0.1, a point 0.32 from its goal would still be 0.288 away and glides;
        // one 0.5 away would be 0.45 away, over kGlideReach, and jumps to the goal.
        resultPath[i] = snapping || glm::distance(glided, goal) > kGlideReach ? goal : glided;
    }
    if (useLineRenderer) Draw();
}

void TutorialArrowPath::Recalculate(const engine::Node& target) {
    const engine::NavigationWorld* navigation = engine::NavigationWorld::Of(GetScene());
    // The ends are stored even if the search fails, so a failed search waits for the delay or for
    // an end to move instead of running every frame.
    pathTo = target.Position();
    if (pointFrom != nullptr) pathFrom = pointFrom->Position();
    if (navigation == nullptr || pointFrom == nullptr ||
        !navigation->CalculatePath(pointFrom->Position(), target.Position(), engine::NavigationWorld::kAllAreas,
                                   path)) {
        path.Clear();
    }
    const bool isNewCount = path.Corners().size() != resultPath.size();
    // The zero points are never drawn: a new count also sets snapping, and Update puts each point
    // on its corner before Draw.
    if (isNewCount) resultPath.assign(path.Corners().size(), glm::vec3(0.0f));
    snapping = isNewCount || newEnd;
    newEnd = false;
}

void TutorialArrowPath::Draw() {
    if (pathRenderer == nullptr) return;
    pathRenderer->SetPositions(resultPath);
    float length = 0.0f;
    for (std::size_t i = 1; i < resultPath.size(); ++i)
        length += glm::distance(resultPath[i - 1], resultPath[i]);
    // The pattern is anchored at the target's end of the line.
    const float repeats = length * lineRendererOffset;
    pathRenderer->textureScale = {repeats, 1.0f};
    pathRenderer->textureOffset = {-repeats, 0.0f};
}
