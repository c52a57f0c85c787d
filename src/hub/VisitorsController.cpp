/*
 * Gathers and dismisses the crowd around one watched node. BringVisitors pairs a free grid spot
 * with a pooled visitor, places it to the side and leaves the walking to the visitor; from then on
 * this class only keeps the list, which LeaveVisitors and GetRandomVisitor work on. Dismiss a
 * present crowd before calling the next, since emptying the list frees no spots.
 */
#include "hub/VisitorsController.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "core/DependencyContainer.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "hub/GridPoint.h"
#include "hub/HorizontalGrid.h"
#include "hub/Visitor.h"
#include "hub/VisitorsPoolController.h"

void VisitorsController::Awake() {
    // Room for a full crowd at load, so that calling one in play allocates nothing.
    if (horizontalGrid != nullptr) visitors.reserve(static_cast<std::size_t>(horizontalGrid->Size()));
}

void VisitorsController::BringVisitors(int count) {
    if (horizontalGrid == nullptr) {
        engine::Log::Error("VisitorsController has no grid of spots; nobody comes");
        visitors.clear();
        return;
    }
    count = std::min(count, horizontalGrid->Size());
    visitors.clear();
    if (count <= 0) return;
    VisitorsPoolController* pool =
        dependencyContainerSO != nullptr ? dependencyContainerSO->VisitorsPoolController : nullptr;
    if (pool == nullptr) {
        engine::Log::Error("VisitorsController finds no visitor pool; nobody comes");
        return;
    }
    visitors.reserve(static_cast<std::size_t>(horizontalGrid->Size()));
    engine::Random& random = GetScene().Rng();
    for (int i = 0; i < count; ++i) {
        const auto type = static_cast<Visitor::VisitorType>(random.Range(0, 2));
        GridPoint* spot = horizontalGrid->GetFreePoint();
        if (spot == nullptr || spot->PointTransform == nullptr) {
            engine::Log::Warning("VisitorsController has no free spot left; the crowd stays smaller");
            return;
        }
        // The spot is marked only after a visitor was found, so a failed request leaves it free.
        Visitor* visitor = pool->GetFreeVisitor(type);
        if (visitor == nullptr) return;
        spot->SetBusy(true);
        const glm::vec3 spotPosition = spot->PointTransform->Position();
        // Must come before SetBusy, which records this position as the place to return to: a spot
        // at x = -5 gives a start at x = -15.
        visitor->GetNode().SetPosition(spotPosition - Visitor::kPlaceOffset * glm::vec3(1.0f, 0.0f, 0.0f));
        visitor->SetWatchingYaw(WatchingYaw(spotPosition));
        visitor->Prepare();
        visitor->SetBusy(true, spot);
        visitors.push_back(visitor);
    }
}

float VisitorsController::WatchingYaw(const glm::vec3& spot) const {
    if (watched == nullptr) return Visitor::kWatchingYaw;
    const glm::vec3 look = watched->Position() - spot;
    if (look.x * look.x + look.z * look.z < 1e-6f) return Visitor::kWatchingYaw;
    // Yaw 0 looks along +z, hence x before z: a look of (1, 0, 0) gives 90 degrees, (0, 0, 1)
    // gives 0.
    return glm::degrees(std::atan2(look.x, look.z));
}

void VisitorsController::LeaveVisitors() {
    for (Visitor* visitor : visitors)
        visitor->Leave();
}

Visitor* VisitorsController::GetRandomVisitor() const {
    const auto active = [](const Visitor* visitor) { return visitor->GetNode().ActiveInHierarchy(); };
    const int count = static_cast<int>(std::count_if(visitors.begin(), visitors.end(), active));
    if (count == 0) return nullptr;
    // The pick counts active visitors only: with A and C active and B not, pick 1 passes A, skips
    // B and returns C.
    int pick = GetScene().Rng().Range(0, count);
    for (Visitor* visitor : visitors) {
        if (!active(visitor)) continue;
        if (pick-- == 0) return visitor;
    }
    return nullptr;
}
