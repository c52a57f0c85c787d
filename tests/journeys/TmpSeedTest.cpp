/*
 * Tries 40 random seeds to see whether witches brought to the first cage get as far as the first
 * pillar. For each seed one session prepares and saves a record, and a second one loads it, puts
 * the hero on the cage's zone and steps until the pillar is busy. The outcome is printed, with the
 * positions and states of witches and guard when the time runs out.
 */
#include "journeys/HubJourney.h"
#include "hub/BarEventZone.h"
#include "hub/WitchInHub.h"
#include "hub/GridPoint.h"
#include "hub/GuardMinionBaseState.h"
#include "hub/GuardMinionMoveToCageState.h"
#include "hub/GuardMinionSpendWitchState.h"
#include "hub/WitchInHubBaseState.h"
#include "hub/WitchInHubMoveFireState.h"
#include "engine/nav/NavAgent.h"
namespace {
TEST(TmpSeed, Seeds) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // A new folder for each seed, so no save carries over to the next.
        TempDir dir;
        int fails = 0;
        {
            GameSession::Options o; o.dataDir = dir.String(); o.seed = seed;
            GameSession s(o);
            // 240 steps are four seconds, enough for the record to be loaded before it is changed.
            for (int i = 0; i < 240; ++i) s.Step(kHuntDt, kHuntDt);
            auto& lvl = s.Assets().playerStorage.ConcretePlayerData->PlayerWorld.PlayerLevel;
            // With the tutorial behind it, the second session starts in the hub, where the cage
            // is.
            lvl.WorldType = WorldType::Level_01; lvl.WorldLevel = 2;
            for (int k=0;k<3;++k) s.Assets().playerStorage.ConcretePlayerData->PlayerInventory.AddResource(ResourceType::Witch_Deer, 1);
        }
        GameSession::Options o; o.dataDir = dir.String(); o.seed = seed;
        GameSession s(o);
        for (int i = 0; i < 240; ++i) s.Step(kHuntDt, kHuntDt);
        auto& reg = s.Assets().dependencyContainer;
        Cage& cage = *reg.LocationController->LocationCages().front();
        BurningPillar& pillar = *reg.LocationController->LocationPillars().front();
        // teleport hero onto the zone
        reg.PlayerController->GetNode().SetPosition(cage.eventZone->GetNode().Position());
        int t = 0;
        // Gives up after 2400 steps, or 40 seconds. The step count is printed as seconds: 750
        // becomes 12.5.
        for (; t < 60*40 && !pillar.IsBusy(); ++t) s.Step(kHuntDt, kHuntDt);
        if (!pillar.IsBusy()) {
            ++fails;
            printf("seed %u FAIL caged=%d\n", seed, cage.PlayerCageData()->CurrencyLoadedCount());
            // Each pair holds the spot first and the witch second.
            for (auto& pr : cage.WitchPairs()) { auto p = pr.second->GetNode().Position(); auto q = pr.first->PointTransform->Position(); printf("  witch (%.2f %.2f) spot (%.2f %.2f) claimed=%d\n", p.x,p.z,q.x,q.z, pr.second->TargetMinion!=nullptr); }
            GuardMinion* g = pillar.ParentZone()->container->GetComponentInChildren<GuardMinion>();
            auto gp = g->GetNode().Position();
            printf("  guard (%.2f %.2f) cage=%d witch=%d state=%s onmesh=%d\n", gp.x, gp.z, g->TargetCage!=nullptr, g->TargetWitch!=nullptr,
              g->StateMachine()->CurrentState==(State*)g->BaseState()?"base":g->StateMachine()->CurrentState==(State*)g->MoveToCageState()?"move":"spend", g->agent->IsOnNavMesh());
            if (g->TargetWitch) { auto w=g->TargetWitch; auto wp=w->GetNode().Position(); printf("  target witch (%.2f %.2f) onmesh=%d enabled=%d follow=%d\n", wp.x, wp.z, w->agent->IsOnNavMesh(), w->agent->IsActiveAndEnabled(), w->StateMachine()->CurrentState==(State*)w->MoveFireState()); }
        } else printf("seed %u ok t=%.1f\n", seed, t/60.0);
    }
}
}
