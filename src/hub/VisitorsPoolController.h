#pragma once

#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "hub/Visitor.h"

class DependencyContainer;

// All visitors of the hub, men and women, shared by the pillars' crowds. Only grows. A large pool is
// made a few visitors a frame behind the loading screen, so that no frame pays for all of it.
class VisitorsPoolController : public engine::Component {
public:
    struct VisitorTemplate {
        Visitor::VisitorType Type = Visitor::VisitorType::Man;
        engine::Template build;
    };

    DependencyContainer* dependencyContainerSO = nullptr;
    int poolSize = 10;
    // Visitors made per frame while the pool fills (the first ones in the frame of the request).
    int fillPerFrame = 10;
    std::vector<VisitorTemplate> visitorTemplates;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The first free visitor of that type, or a new one; null only without a template (logged).
    Visitor* GetFreeVisitor(Visitor::VisitorType type);
    // Busy visitors.
    int ActiveCount() const;

    const std::vector<Visitor*>& Visitors() const { return visitors; }

private:
    void FillPool();
    // Makes up to fillPerFrame of the visitors still owed, a man and a woman at a time.
    void FillStep();
    engine::Routine FillRoutine();
    Visitor* CreateVisitor(Visitor::VisitorType type);

    std::vector<Visitor*> visitors;
    int pairsOwed = 0;
    engine::RoutineHandle fillRoutine;
};
