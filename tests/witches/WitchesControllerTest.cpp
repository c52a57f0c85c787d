/*
 * Checks the witch population as a whole: the pool, the timed spawning that fills a level up to
 * the saved count, the searches over witches in play, and the wait that ends a level. Most spawn
 * tests set `RemainingWitches` in the record after the rig is built, call `CreateBaseWitches`, and
 * step frames until the routine is done. The level-end tests use reserved backpack slots to stand
 * for witches still in flight.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "hero/HeroBackpack.h"
#include "ui/InLevelContainer.h"
#include "ui/UIController.h"
#include "witches/WitchTestRig.h"

namespace {

using witch_test::LogCapture;
using witch_test::TestLevel;
using witch_test::WitchTestRig;

// Counts the level-result requests.
struct PanelProbe {
    int levelResults = 0;
    // Adds 0 for every other panel, so unrelated panel requests do not disturb the count.
    void OnPanel(UIPanelType type) { levelResults += type == UIPanelType::LevelResult ? 1 : 0; }
};

// Counts the whole pool, parked witches included, unlike `Count()`, which covers those in play.
int KindCount(const WitchesController& controller, ResourceType kind) {
    const auto& all = controller.Witches();
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [&](const Witch* w) { return w->ResourceType() == kind; }));
}

// Four kinds of five make the 20. None is in play yet, since the rig's record asks for no witches
// by default; parked ones are inactive children of the controller's node.
TEST(WitchesController, PoolHoldsFiveParkedWitchesOfEachKind) {
    WitchTestRig rig;
    EXPECT_EQ(rig.assets.dependencyContainer.WitchesController, rig.witches);
    EXPECT_EQ(rig.witches->Witches().size(), 20u);
    for (ResourceType kind : {ResourceType::Witch_Deer, ResourceType::Witch_Demon, ResourceType::Witch_Wizard,
                              ResourceType::Witch_Wolf})
        EXPECT_EQ(KindCount(*rig.witches, kind), 5);
    EXPECT_EQ(rig.witches->Count(), 0);
    for (const Witch* witch : rig.witches->Witches()) {
        EXPECT_FALSE(witch->GetNode().ActiveSelf());
        EXPECT_EQ(witch->GetNode().Parent(), &rig.witches->GetNode());
    }
}

// `expectedSpawns` is `remaining` less `alreadyActive`, but not below zero: 5 and 2 give 3, while
// 1 and 3 give 0 and no witch is taken away.
struct SpawnCase {
    int remaining;
    int alreadyActive;
    int expectedSpawns;
};

// Named by its numbers, as in "Remaining5Active2Spawns3".
void PrintTo(const SpawnCase& c, std::ostream* os) {
    *os << "Remaining" << c.remaining << "Active" << c.alreadyActive << "Spawns" << c.expectedSpawns;
}

class WitchSpawnCounts : public ::testing::TestWithParam<SpawnCase> {};

TEST_P(WitchSpawnCounts, SpawnTheDifferenceOneEveryTenthOfASecond) {
    const SpawnCase c = GetParam();
    WitchTestRig rig;
    for (int i = 0; i < c.alreadyActive; ++i)
        rig.Place(ResourceType::Witch_Deer, rig.Centre());
    rig.Record().RemainingWitches = c.remaining;

    rig.witches->CreateBaseWitches();
    const double start = rig.Now();
    // The first witch comes at once.
    EXPECT_EQ(rig.witches->Count(), c.alreadyActive + std::min(c.expectedSpawns, 1));
    EXPECT_EQ(rig.witches->InProgressLoading, c.expectedSpawns > 0);
    // Starts at `start`, so a case without spawns skips the loop and measures a duration of 0.
    double doneAt = start;
    // The five-second limit turns a routine that never ends into a failed check instead of a hang.
    while (rig.witches->InProgressLoading && rig.Now() < start + 5.0) {
        rig.Step();
        doneAt = rig.Now();
    }
    EXPECT_FALSE(rig.witches->InProgressLoading);
    // One interval is counted per spawn, the last included. Three spawns at tenths of a second
    // come at 0, 0.1 and 0.2 s, and the routine ends at 0.3 s. Half a frame of tolerance allows
    // for float error but not for a frame too many.
    EXPECT_NEAR(doneAt - start, c.expectedSpawns * WitchesController::kSpawnInterval,
                0.5 * WitchTestRig::kDt);
    EXPECT_EQ(rig.witches->Count(), c.alreadyActive + c.expectedSpawns);
    // Spawned witches stand on the floor of the location, within the spawn range.
    for (Witch* witch : rig.witches->AliveWitches()) {
        // Earlier witches have already walked by now, so the limit is the floor's half size of 20,
        // not the narrower spawn range of 15.
        const glm::vec3 offset = witch->GetNode().Position() - rig.Centre();
        EXPECT_LE(std::max(std::abs(offset.x), std::abs(offset.z)), 20.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, WitchSpawnCounts,
                         ::testing::Values(SpawnCase{5, 2, 3}, SpawnCase{4, 0, 4}, SpawnCase{2, 2, 0},
                                           SpawnCase{1, 3, 0}, SpawnCase{0, 0, 0}),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

// Calls for a spawn while another is half done. If, say, 3 of 6 are in play, the second call owes
// 3; were the first routine still running, its own 3 would come on top and make 9.
TEST(WitchesController, ANewPreparationRestartsTheRunningSpawn) {
    WitchTestRig rig;
    rig.Record().RemainingWitches = 6;
    rig.witches->CreateBaseWitches();
    rig.StepSeconds(0.2);
    const int early = rig.witches->Count();
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 6);
    rig.witches->CreateBaseWitches();
    rig.StepSeconds(1.0);
    EXPECT_FALSE(rig.witches->InProgressLoading);
    EXPECT_EQ(rig.witches->Count(), 6) << "the new routine spawns only what is still missing";
}

// The default level lists only Witch_Deer, so six spawns use up the five pooled ones and the sixth
// has to be made, which takes the pool from 20 to 21.
TEST(WitchesController, AKindWithEveryPooledWitchInPlayGetsOneMoreMade) {
    WitchTestRig rig;
    rig.Record().RemainingWitches = 6;
    rig.witches->CreateBaseWitches();
    rig.StepSeconds(1.0);
    EXPECT_EQ(rig.witches->Count(), 6);
    EXPECT_EQ(KindCount(*rig.witches, ResourceType::Witch_Deer), 6);
    EXPECT_EQ(rig.witches->Witches().size(), 21u);
    EXPECT_EQ(KindCount(*rig.witches, ResourceType::Witch_Wolf), 5) << "other kinds are not touched";
}

// Runs the same level twice with different random seeds. Only the first spawn may depend on the
// seed; the four after it must match in kind and place, whatever state the generator was in
// before.
TEST(WitchesController, SpawnsAfterTheFirstRepeatTheirPlacesAndKinds) {
    struct Spawn {
        ResourceType kind;
        glm::vec3 position;
    };
    auto run = [](std::uint32_t seedBefore) {
        TestLevel level;
        level.kinds = {ResourceType::Witch_Deer, ResourceType::Witch_Wolf, ResourceType::Witch_Demon};
        WitchTestRig rig({level});
        rig.Record().RemainingWitches = 5;
        // Set after the rig is built, so random draws made while loading the level do not shift
        // the sequence.
        rig.scene.Rng().InitState(seedBefore);
        std::vector<Witch*> order;
        struct Listener {
            std::vector<Witch*>* order;
            void Add(engine::Node*, Witch* witch) { order->push_back(witch); }
        } listener{&order};
        // The hook gives the order of arrival, which the pool's own list does not show.
        WitchesController::AddWitchAction.Add(&listener, &Listener::Add);
        std::vector<Spawn> spawns;
        rig.witches->CreateBaseWitches();
        // A witch stands where she was put until the next navigation step.
        for (int frame = 0; frame < 60 && spawns.size() < 5; ++frame) {
            // Catches up with every witch added since the last pass, before the next step can move
            // her. This also records the first one, who arrives inside `CreateBaseWitches`.
            while (spawns.size() < order.size())
                spawns.push_back(
                    {order[spawns.size()]->ResourceType(), order[spawns.size()]->GetNode().Position()});
            rig.Step();
        }
        WitchesController::AddWitchAction.Remove(&listener, &Listener::Add);
        return spawns;
    };
    const std::vector<Spawn> first = run(11);
    const std::vector<Spawn> second = run(977);
    ASSERT_EQ(first.size(), 5u);
    ASSERT_EQ(second.size(), 5u);
    // Compares places only: two seeds may well draw the same kind out of three.
    EXPECT_GT(glm::distance(first[0].position, second[0].position), 1e-3f)
        << "the first spawn follows the seed";
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(first[i].kind, second[i].kind) << i;
        EXPECT_LT(glm::distance(first[i].position, second[i].position), 1e-4f) << i;
    }
}

TEST(WitchesController, AFailedNavigationSampleSpawnsNoWitchInItsPlace) {
    TestLevel level;
    level.navigation = false;
    // Created before the rig, because the message is logged while the rig's constructor loads the
    // level.
    LogCapture log;
    WitchTestRig rig({level});
    rig.Record().RemainingWitches = 3;
    rig.witches->CreateBaseWitches();
    // Three attempts at a tenth of a second fit into this half second, so the routine has to
    // finish although each attempt fails.
    rig.StepSeconds(0.5);
    EXPECT_FALSE(rig.witches->InProgressLoading);
    EXPECT_EQ(rig.witches->Count(), 0);
    // The zero vector is the answer for "no place found".
    EXPECT_EQ(rig.witches->RandomNavmeshLocation(10.0f), glm::vec3(0.0f));
    EXPECT_EQ(log.Count("No navigation mesh could be built"), 1);
}

// Four witches are owed but there is no kind to choose from. The routine must not even start, so
// the message appears once and not once per missing witch.
TEST(WitchesController, ALevelWithoutWitchKindsSpawnsNothingAndSaysSoOnce) {
    TestLevel level;
    level.kinds.clear();
    LogCapture log;
    WitchTestRig rig({level});
    rig.Record().RemainingWitches = 4;
    rig.witches->CreateBaseWitches();
    EXPECT_FALSE(rig.witches->InProgressLoading) << "nothing to wait for";
    rig.StepSeconds(1.0);
    EXPECT_EQ(rig.witches->Count(), 0);
    EXPECT_EQ(log.Count("the level lists no witch types"), 1);
}

// Places one witch for each reason to be left out, plus one at 9.99 who counts. The radius itself
// is excluded, so a distance of exactly 10 is out. No frame is stepped, which keeps everyone at
// her exact distance.
TEST(WitchesController, WitchesInRadiusLeaveOutTheEdgeTheFleeingTheDestructedAndTheParked) {
    WitchTestRig rig;
    const glm::vec3 c = rig.Centre();
    Witch& inside = rig.Place(ResourceType::Witch_Deer, c + glm::vec3(9.99f, 0, 0));
    rig.Place(ResourceType::Witch_Deer, c + glm::vec3(0, 0, 10.0f));  // exactly on the radius
    Witch& fleeing = rig.Place(ResourceType::Witch_Wolf, c + glm::vec3(1, 0, 0));
    fleeing.SetDetected(true);
    Witch& destructed = rig.Place(ResourceType::Witch_Demon, c + glm::vec3(2, 0, 0));
    destructed.DestructWitch(nullptr);
    Witch& parked = rig.Place(ResourceType::Witch_Wizard, c + glm::vec3(3, 0, 0));
    parked.Reserve();

    const std::vector<Witch*>& found = rig.witches->GetWitchsInRadius(c, 10.0f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], &inside);
    // The three are the inside, edge and fleeing witches; the destructed and the parked one are
    // not alive in this sense.
    EXPECT_EQ(rig.witches->AliveWitches().size(), 3u) << "the fleeing one is alive";

    // Nobody stands closer than 1 unit, so a radius of 0.5 finds none. Since `found` refers to the
    // same list, its contents had to be checked before this call.
    const std::vector<Witch*>& none = rig.witches->GetWitchsInRadius(c, 0.5f);
    EXPECT_EQ(&none, &found) << "one shared list";
    EXPECT_TRUE(found.empty()) << "the next call empties the last result";
}

TEST(WitchesController, WitchesAreFoundByTheirNodeAndListedOnce) {
    WitchTestRig rig;
    Witch& witch = rig.Place(ResourceType::Witch_Deer, rig.Centre());
    EXPECT_EQ(rig.witches->GetWitchByTransform(&witch.GetNode()), &witch);
    EXPECT_EQ(rig.witches->GetWitchByTransform(&rig.hero->GetNode()), nullptr);
    // Both another preparation and a direct `AddWitch` offer a witch who is already listed; the
    // pool has to stay at 20.
    witch.PrepareToLevel();
    rig.witches->AddWitch(&witch.GetNode(), &witch);
    EXPECT_EQ(rig.witches->Witches().size(), 20u);
}

// With no witch in play, a counter update arms the wait for the level's end, and the panel is
// requested only when no reserved slot is left open. The two reservations stand for two witches in
// the air.
TEST(WitchesController, TheLevelResultWaitsForEveryCaughtWitchToLand) {
    WitchTestRig rig;
    PanelProbe probe;
    UIController::ShowUIPanelAloneAction.Add(&probe, &PanelProbe::OnPanel);
    HeroBackpack& backpack = *rig.hero->Backpack();
    backpack.ReserveResourceSlot();
    backpack.ReserveResourceSlot();

    rig.witches->UpdateWitcherCounter();
    rig.witches->UpdateWitcherCounter();  // armed once
    EXPECT_TRUE(rig.witches->LevelEndWaiting());
    rig.StepSeconds(1.0);
    backpack.AddResource(ResourceType::Witch_Deer);
    rig.StepSeconds(1.0);
    EXPECT_EQ(probe.levelResults, 0) << "one witch is still flying";
    // The second landing closes the last reservation, so the next frame asks for the panel and
    // ends the wait.
    backpack.AddResource(ResourceType::Witch_Deer);
    rig.Step();
    EXPECT_EQ(probe.levelResults, 1);
    EXPECT_FALSE(rig.witches->LevelEndWaiting());
    // Further frames must not ask again; the request is made once per armed wait.
    rig.StepSeconds(0.5);
    EXPECT_EQ(probe.levelResults, 1);

    rig.witches->UpdateWitcherCounter();  // re-armed after it finished
    rig.Step(2);
    EXPECT_EQ(probe.levelResults, 2);
    // Removed while `probe` still exists, as the hook holds a pointer to it.
    UIController::ShowUIPanelAloneAction.Remove(&probe, &PanelProbe::OnPanel);
}

// The rig's record says 0 remaining, yet the witch in play keeps the level open. The update is
// raised through the hook, the way a catch announces itself.
TEST(WitchesController, ACounterUpdateWithWitchesLeftDoesNotEndTheLevel) {
    WitchTestRig rig;
    rig.Place(ResourceType::Witch_Deer, rig.Centre());
    InLevelContainer::UpdateWitcherCounterAction.Raise();
    EXPECT_FALSE(rig.witches->LevelEndWaiting());
}

}  // namespace
