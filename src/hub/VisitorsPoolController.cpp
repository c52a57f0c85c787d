/*
 * Keeps a growing list of visitors and lends them out by type. When the player is loaded, FillPool
 * adds a debt of pairs, of which FillStep pays one portion at once and FillRoutine one per later
 * frame. GetFreeVisitor works at any point of the filling, since it makes a visitor itself when
 * none is free; a borrowed one counts as free again once its busy flag drops.
 */
#include "hub/VisitorsPoolController.h"

#include <algorithm>
#include <string>

#include "core/DependencyContainer.h"
#include "core/GameManager.h"
#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Node.h"

namespace {

const char* TypeName(Visitor::VisitorType type) {
    return type == Visitor::VisitorType::Man ? "man" : "woman";
}

}  // namespace

void VisitorsPoolController::Awake() {
    if (dependencyContainerSO == nullptr) {
        engine::Log::Error("VisitorsPoolController has no registry to register in");
        return;
    }
    dependencyContainerSO->VisitorsPoolController = this;
}

void VisitorsPoolController::OnEnable() {
    GameManager::PlayerLoadedAction.Add(this, &VisitorsPoolController::FillPool);
    // Pairs still owed from before a disable are made up here.
    if (pairsOwed > 0) fillRoutine = StartRoutine(FillRoutine());
}

void VisitorsPoolController::OnDisable() {
    GameManager::PlayerLoadedAction.Remove(this, &VisitorsPoolController::FillPool);
}

void VisitorsPoolController::FillPool() {
    // The division drops an odd one: 11 gives 5 pairs, so 10 visitors.
    const int pairs = std::max(poolSize / 2, 0);
    pairsOwed += pairs;
    visitors.reserve(visitors.size() + static_cast<std::size_t>(pairsOwed) * 2);
    FillStep();
    if (pairsOwed > 0 && !GetScene().Routines().IsRunning(fillRoutine)) fillRoutine = StartRoutine(FillRoutine());
}

void VisitorsPoolController::FillStep() {
    // With fillPerFrame 10 and 12 pairs owed the steps make 5, 5 and 2 pairs; the floor of 1 keeps
    // the filling moving even at 0.
    const int pairs = std::min(pairsOwed, std::max(fillPerFrame / 2, 1));
    for (int i = 0; i < pairs; ++i) {
        CreateVisitor(Visitor::VisitorType::Man);
        CreateVisitor(Visitor::VisitorType::Woman);
    }
    // Failed creations count as paid too, so a missing template cannot keep FillRoutine going for
    // ever.
    pairsOwed -= pairs;
}

engine::Routine VisitorsPoolController::FillRoutine() {
    while (pairsOwed > 0) {
        co_await engine::NextFrame{};
        FillStep();
    }
}

// The visitor is not marked here: until the caller sets it busy, the next request for that type
// gets the same one.
Visitor* VisitorsPoolController::GetFreeVisitor(Visitor::VisitorType type) {
    for (Visitor* visitor : visitors) {
        if (visitor->Type == type && !visitor->IsBusy()) return visitor;
    }
    return CreateVisitor(type);
}

int VisitorsPoolController::ActiveCount() const {
    return static_cast<int>(std::count_if(visitors.begin(), visitors.end(),
                                          [](const Visitor* visitor) { return visitor->IsBusy(); }));
}

Visitor* VisitorsPoolController::CreateVisitor(Visitor::VisitorType type) {
    const auto entry =
        std::find_if(visitorTemplates.begin(), visitorTemplates.end(),
                     [type](const VisitorTemplate& candidate) { return candidate.Type == type; });
    if (entry == visitorTemplates.end() || !entry->build) {
        engine::Log::Error(std::string("No visitor template for a ") + TypeName(type));
        return nullptr;
    }
    engine::Node& node = GetScene().Instantiate(entry->build, &GetNode(), "Visitor");
    Visitor* visitor = node.GetComponent<Visitor>();
    if (visitor == nullptr) {
        engine::Log::Error(std::string("The visitor template for a ") + TypeName(type) +
                           " builds no visitor");
        GetScene().Destroy(node);
        return nullptr;
    }
    // The pool finds visitors by the type it made them as.
    visitor->Type = type;
    visitors.push_back(visitor);
    // Parks the newcomer: its node stays inactive until a crowd calls it.
    visitor->SetBusy(false, nullptr);
    return visitor;
}
