/*
 * Sends copies of resources from a point to a target node through the pool's static actions and
 * steps the scene until they arrive. A flight has two parts: an arc to a landing point fixed at
 * the start, during which the mover's Target is null, and then homing onto the live target, during
 * which Target is set. The tests wait on that change to tell the parts apart. On arrival the
 * callback runs once, and the copy becomes free and inactive, after shrinking if that was asked
 * for. Loops that wait mostly carry a step limit, so a stuck flight fails a check instead of
 * hanging.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "content/ResourceContent.h"
#include "engine/scene/Scene.h"
#include "resources/ResourceMover.h"
#include "resources/ResourcePoolController.h"
#include "resources/ResourcesStorage.h"

namespace {

constexpr float kDt = engine::Clock::kFixedStep;

// The authored catalogue's flying copies in a bare scene, with nodes to fly to.
struct FlightRig {
    // Declared before the scene and so destroyed after it, since the pool in the scene keeps a
    // pointer to this storage.
    ResourcesStorage resources;
    engine::Scene scene;
    ResourcePoolController* pool = nullptr;

    FlightRig() {
        ResourceContent::Fill(resources);
        scene.Instantiate([&](engine::Node& root) {
            pool = &root.CreateChild("Pool").AddComponent<ResourcePoolController>();
            // Set inside the callback, while the node is still being built. Tests use the pool's
            // copies right after construction, without a step.
            pool->resourcesStorageSO = &resources;
        });
    }

    engine::Node& Place(const char* name, glm::vec3 at, engine::Node* parent = nullptr) {
        engine::Node& node = scene.CreateNode(name, parent);
        node.SetPosition(at);
        return node;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(kDt);
    }
    int Busy() const {
        const auto& movers = pool->ResourceMovers();
        return static_cast<int>(
            std::count_if(movers.begin(), movers.end(), [](auto* m) { return m->IsBusy(); }));
    }
    // Returns the first busy copy in pool order. With a single flight under way that is the copy
    // just sent; with several it is not necessarily the latest.
    ResourceMover* BusyMover() const {
        for (ResourceMover* m : pool->ResourceMovers())
            if (m->IsBusy()) return m;
        return nullptr;
    }
};

}  // namespace

TEST(ResourceFlight, PoolHoldsTwentyCopiesPerRecordInCatalogueOrder) {
    FlightRig rig;
    const auto& movers = rig.pool->ResourceMovers();
    ASSERT_EQ(movers.size(), 120u);
    for (std::size_t i = 0; i < movers.size(); ++i) {
        // Six records with twenty copies each give 120, and the index divided by 20 gives the
        // record: copies 0 to 19 belong to record 0, copies 100 to 119 to record 5.
        EXPECT_EQ(movers[i]->ResourceType, rig.resources.Resources.resources[i / 20].ResourceType);
        EXPECT_FALSE(movers[i]->IsBusy());
        EXPECT_FALSE(movers[i]->GetNode().ActiveSelf());
    }
}

TEST(ResourceFlight, PlainFlightLandsWhereTheTargetWasThenHomesOntoIt) {
    FlightRig rig;
    engine::Node& target = rig.Place("Target", {6, 0, 0});
    int arrivals = 0;
    ResourcePoolController::PlayResourceMoveAction.Raise(
        {0, 0, 0}, &target, ResourceType::Coin, [&] { ++arrivals; }, false);
    ResourceMover* mover = rig.BusyMover();
    ASSERT_NE(mover, nullptr);
    EXPECT_TRUE(mover->GetNode().ActiveSelf());
    // Moved after the flight was raised, so the two parts end in different places: the arc near
    // (6, 0, 0), the homing near (6, 0, 5).
    target.SetPosition({6, 0, 5});  // moves during the arc

    float highest = 0.0f;
    int frames = 0;
    glm::vec3 landed = mover->GetNode().Position();  // where it was when the homing began
    while (mover->Target() == nullptr && frames++ < 300) {
        // Taken before the step, because the step that sets Target may already move the copy
        // towards the new place. What is left after the loop is the position just before homing.
        landed = mover->GetNode().Position();
        rig.Step();
        highest = std::max(highest, mover->GetNode().Position().y);
    }
    ASSERT_EQ(mover->Target(), &target);
    EXPECT_LT(glm::distance(glm::vec2(landed.x, landed.z), glm::vec2(6, 0)), 0.11f) << "where the target was";
    EXPECT_GT(highest, 1.0f) << "an arc, not a straight line";
    EXPECT_EQ(arrivals, 0);

    // The step count runs on from the first loop, so 600 limits the whole flight.
    while (mover->IsBusy() && frames++ < 600)
        rig.Step();
    EXPECT_EQ(arrivals, 1);
    EXPECT_LT(glm::distance(mover->GetNode().Position(), glm::vec3(6, 0, 5)), 0.1f);
    EXPECT_FALSE(mover->GetNode().ActiveSelf());
    // A second call of the callback, or a copy still at work after landing, would show within
    // these extra steps.
    rig.Step(60);
    EXPECT_EQ(arrivals, 1) << "the callback runs once";
}

TEST(ResourceFlight, ShrinkingAtTheEndRunsTheCallbackOnArrival) {
    FlightRig rig;
    engine::Node& target = rig.Place("Target", {0, 0, 0});
    int arrivals = 0;
    ResourcePoolController::PlayResourceMoveAction.Raise(
        {0, 0, 0}, &target, ResourceType::Torch, [&] { ++arrivals; }, true);
    ResourceMover* mover = rig.BusyMover();
    ASSERT_NE(mover, nullptr);
    int frames = 0;
    // The arrival test comes first and skips the increment once the callback has run, so the count
    // is exactly the number of steps taken.
    while (arrivals == 0 && frames++ < 120)
        rig.Step();
    EXPECT_LE(frames, 5) << "start on the landing point: the arc ends at once, then it homes";
    // With shrinking, the callback marks the arrival and not the end of the copy's work: it stays
    // busy and visible until it has shrunk, and must not be reused before then.
    EXPECT_TRUE(mover->IsBusy()) << "still shrinking";
    EXPECT_TRUE(mover->GetNode().ActiveSelf());
    rig.Step(static_cast<int>(0.45f / kDt));
    EXPECT_FALSE(mover->IsBusy());
    EXPECT_FALSE(mover->GetNode().ActiveSelf());
    EXPECT_EQ(arrivals, 1);
}

TEST(ResourceFlight, JumpModesLandOnTheGroundNearTheTarget) {
    // The flag chooses the action to raise. The delay is passed to the jump action only; the
    // direction action takes none, so its expected pause is 0.
    struct Case {
        bool direction;
        float delay;
    };
    for (const Case c : {Case{false, 0.5f}, Case{true, 0.0f}}) {
        SCOPED_TRACE(c.direction ? "direction" : "jump");
        // A new rig for each case, so that the busy copy found below can only belong to this
        // case's flight.
        FlightRig rig;
        engine::Node& target = rig.Place("Target", {0, 2, 0});
        int arrivals = 0;
        if (c.direction) {
            ResourcePoolController::PlayResourceMoveDirectionAction.Raise(
                {0, 0, -8}, &target, ResourceType::Coin, [&] { ++arrivals; }, false);
        } else {
            ResourcePoolController::PlayResourceMoveWithJumpAction.Raise(
                {0, 0, -8}, &target, ResourceType::Coin, [&] { ++arrivals; }, false, c.delay);
        }
        ResourceMover* mover = rig.BusyMover();
        ASSERT_NE(mover, nullptr);
        // Frames without movement right before the homing began (the homing moves it at once).
        glm::vec3 landed = mover->GetNode().Position();
        int still = 0;
        int stillBefore = 0;
        int frames = 0;
        while (mover->Target() == nullptr && frames++ < 600) {
            // The step that begins the homing moves the copy and resets the counter to 0. The
            // value from before that step is kept, since it holds the length of the pause.
            stillBefore = still;
            landed = mover->GetNode().Position();
            rig.Step();
            // Counts steps in a row without movement; any movement starts it again. For a delay of
            // 0.5 the run times the step length must come within two and a half steps of 0.5
            // seconds.
            still = glm::distance(mover->GetNode().Position(), landed) < 1e-6f ? still + 1 : 0;
        }
        still = stillBefore;
        ASSERT_EQ(mover->Target(), &target);
        // The landing point lies on y = 0 within the jump radius (the jump offset's second
        // component goes along z).
        EXPECT_LE(glm::length(glm::vec2(landed.x, landed.z)), 4.0f + 0.11f);
        // The target stands at y = 2, so a copy that landed at the target's height would fail
        // here.
        EXPECT_LT(landed.y, 1.0f);
        EXPECT_NEAR(still * kDt, c.delay, 2.5f * kDt) << "the pause before homing";
        while (mover->IsBusy() && frames++ < 900)
            rig.Step();
        EXPECT_EQ(arrivals, 1);
    }
}

TEST(ResourceFlight, MoreFlightsThanCopiesGrowThePoolForGood) {
    FlightRig rig;
    engine::Node& target = rig.Place("Target", {3, 0, 0});
    int arrivals = 0;
    // One more flight than the twenty copies of this type. All are raised before any step, so none
    // can be reused and the last needs a new copy: 120 + 1 = 121.
    for (int i = 0; i < 21; ++i)
        ResourcePoolController::PlayResourceMoveAction.Raise(
            {0, 0, 0}, &target, ResourceType::Witch_Wolf, [&] { ++arrivals; }, false);
    EXPECT_EQ(rig.Busy(), 21);
    EXPECT_EQ(rig.pool->ResourceMovers().size(), 121u);
    EXPECT_EQ(rig.pool->ResourceMovers().back()->ResourceType, ResourceType::Witch_Wolf);
    rig.Step(240);
    EXPECT_EQ(arrivals, 21);
    EXPECT_EQ(rig.Busy(), 0);
    // The added copy is free again but stays in the pool.
    EXPECT_EQ(rig.pool->ResourceMovers().size(), 121u);
}

TEST(ResourceFlight, ACopyCanFlyAgainFromItsOwnArrival) {
    FlightRig rig;
    engine::Node& first = rig.Place("First", {2, 0, 0});
    engine::Node& second = rig.Place("Second", {-2, 0, 0});
    std::vector<int> arrivals;
    ResourcePoolController::PlayResourceMoveAction.Raise(
        {0, 0, 0}, &first, ResourceType::Coin,
        [&] {
            arrivals.push_back(1);
            // Raised from inside the first flight's arrival. For one copy to take both flights it
            // must be free before its callback runs, and nothing done after the callback may undo
            // the new flight.
            ResourcePoolController::PlayResourceMoveAction.Raise(
                first.Position(), &second, ResourceType::Coin, [&] { arrivals.push_back(2); }, false);
        },
        false);
    ResourceMover* mover = rig.BusyMover();
    rig.Step(240);
    // The order matters too: the second arrival can only follow the first, and neither may repeat.
    EXPECT_EQ(arrivals, (std::vector<int>{1, 2}));
    EXPECT_EQ(rig.Busy(), 0);
    EXPECT_EQ(rig.pool->ResourceMovers().front(), mover) << "the first free coin copy took both flights";
}

TEST(ResourceFlight, ATargetDeletedOnTheWayLandsTheCopyWhereItIs) {
    // The target can vanish during the arc, when Target is still null, during the homing, or
    // during the arc along with its parent. What the copy carries must be delivered in all three
    // cases.
    enum class When { Arc, Homing, ParentInArc };
    for (const When when : {When::Arc, When::Homing, When::ParentInArc}) {
        SCOPED_TRACE(static_cast<int>(when));
        FlightRig rig;
        engine::Node& holder = rig.Place("Holder", {0, 0, 0});
        // Only the last case hangs the target under the holder, so that destroying the holder
        // takes the target with it.
        engine::Node& target = rig.Place("Target", {8, 0, 0}, when == When::ParentInArc ? &holder : nullptr);
        int arrivals = 0;
        ResourcePoolController::PlayResourceMoveAction.Raise(
            {0, 0, 0}, &target, ResourceType::Witch_Deer, [&] { ++arrivals; }, false);
        ResourceMover* mover = rig.BusyMover();
        ASSERT_NE(mover, nullptr);
        if (when == When::Homing) {
            // Land first, then move the target away so the homing takes a while.
            while (mover->Target() == nullptr)
                rig.Step();
            target.SetPosition({30, 0, 0});
            rig.Step(3);
        } else {
            rig.Step(10);
        }
        // Makes sure the flight is still open, or the deletion below would test nothing.
        ASSERT_TRUE(mover->IsBusy());
        rig.scene.Destroy(when == When::ParentInArc ? holder : target);
        rig.Step();  // deleted at the end of this frame
        // Read after the frame in which the target went. The next step has to end the flight
        // without moving the copy, which is why the positions are compared exactly.
        const glm::vec3 stopped = mover->GetNode().Position();
        rig.Step();
        EXPECT_EQ(arrivals, 1) << "what it carries still arrives, on the next frame";
        EXPECT_FALSE(mover->IsBusy()) << "back in the pool";
        EXPECT_FALSE(mover->GetNode().ActiveSelf());
        EXPECT_EQ(mover->GetNode().Position(), stopped) << "it lands where it is";
        // Leaves time for a late second arrival to show.
        rig.Step(120);
        EXPECT_EQ(arrivals, 1);
    }
}
