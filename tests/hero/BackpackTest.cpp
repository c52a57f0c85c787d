/*
 * Checks the backpack against the inventory it pictures: what the slots show, how loads still in
 * flight count, and what a save records meanwhile. A load is first reserved, then arrives and
 * enters the inventory; Count covers both stages, while the slots show carried units only. Tests
 * that write to the player record directly must call UpdateBackpack before reading the slots,
 * whereas AddResource and DropResource are expected to refresh them. The last test follows two
 * witches along the whole route and reads a saved document at each stage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "HarpoonRig.h"
#include "engine/log/Log.h"
#include "hero/BackpackPoint.h"
#include "persistence/PlayerDataDocument.h"
#include "resources/ResourceBody.h"
#include "resources/ResourceMover.h"
#include "ui/GamePanelController.h"

namespace {

using Items = std::vector<std::pair<ResourceType, int>>;

// Writes to the player record only, so the slots show the new units after the next UpdateBackpack.
// Counts add up over calls: one deer given twice makes two.
void Give(HuntRig& rig, const Items& items) {
    for (const auto& [type, count] : items)
        rig.playerStorage.ConcretePlayerData->PlayerInventory.AddResource(type, count);
}

// Body types from the bottom slot up, as far as slots hold bodies.
std::vector<ResourceType> Stack(const HeroBackpack& backpack) {
    // Empty slots are skipped, not marked, so the result proves the order of the bodies but would
    // not reveal a gap between them.
    std::vector<ResourceType> stack;
    for (const BackpackPoint* slot : backpack.backpackPoints) {
        if (slot->ParentBody() != nullptr) stack.push_back(slot->ParentBody()->ResourceType);
    }
    return stack;
}

// Takes over the log sink for its lifetime and puts the former one back on destruction, also when
// an ASSERT leaves the test early. The installed sink holds this object's address, so the object
// must stay where it was built. Lines are copied because a string_view does not own its text.
struct LogCapture {
    std::vector<std::string> lines;
    engine::Log::Sink previous;
    LogCapture() {
        previous = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { engine::Log::SetSink(std::move(previous)); }
};

}  // namespace

TEST(Backpack, StacksCarriedUnitsInInventoryOrderUpToTheCapacity) {
    using R = ResourceType;
    struct Case {
        const char* name;
        int bagLevel;
        Items items;
        int inFlight;
        std::vector<ResourceType> stack;
        // Bodies shown plus reservations, not units in the inventory plus reservations.
        int count;
        bool full;
    };
    // Bag level 1 has room for 3 and level 10 for 12. With three demons carried and two
    // reservations, 3 - 2 = 1 body is shown and the count is 1 + 2 = 3, which is full.
    const Case cases[] = {
        {"over the capacity",
         1,
         {{R::Witch_Deer, 2}, {R::Witch_Wolf, 2}},
         0,
         {R::Witch_Deer, R::Witch_Deer, R::Witch_Wolf},
         3,
         true},
        {"one in flight", 1, {{R::Witch_Demon, 1}}, 1, {R::Witch_Demon}, 2, false},
        {"in flight takes the room", 1, {{R::Witch_Demon, 3}}, 2, {R::Witch_Demon}, 3, true},
        {"coins and torches never ride",
         1,
         {{R::Coin, 50}, {R::Torch, 2}, {R::Witch_Wizard, 1}},
         0,
         {R::Witch_Wizard},
         1,
         false},
        {"largest bag", 10, {{R::Witch_Wolf, 20}}, 0, std::vector<R>(12, R::Witch_Wolf), 12, true},
        {"empty", 1, {}, 0, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each row, because inventory and reservations would otherwise carry over
        // into the next one.
        HuntRig rig;
        rig.playerStorage.ConcretePlayerData->PlayerPropertiesValues.UpgradeProperty(
            PlayerPropertyType::CapacityBag, c.bagLevel);
        Give(rig, c.items);
        // Reserved before the rebuild, since reservations reduce the number of bodies it may
        // place.
        for (int i = 0; i < c.inFlight; ++i)
            rig.backpack->ReserveResourceSlot();
        rig.backpack->UpdateBackpack();
        EXPECT_EQ(Stack(*rig.backpack), c.stack);
        EXPECT_EQ(rig.backpack->Count(), c.count);
        EXPECT_EQ(rig.backpack->IsFull(), c.full);
        // Shown bodies sit on their slots without offset; the others stay parked in the pool.
        for (const BackpackPoint* slot : rig.backpack->backpackPoints) {
            if (const ResourceBody* body = slot->ParentBody()) {
                EXPECT_EQ(body->GetNode().Parent(), &slot->GetNode());
                EXPECT_EQ(body->GetNode().LocalPosition(), glm::vec3(0.0f));
                EXPECT_TRUE(body->GetNode().ActiveSelf());
            }
        }
    }
}

TEST(Backpack, TopSlotIsTheHighestHoldingABody) {
    HuntRig rig;
    HeroBackpack& backpack = *rig.backpack;
    // The largest bag holds 12, so the hero needs at least that many slots. This asserts because
    // the lines below index into the list.
    ASSERT_GE(backpack.backpackPoints.size(), 12u);
    EXPECT_EQ(backpack.GetUpPoint(), backpack.backpackPoints[0]) << "empty: the first slot";
    Give(rig, {{ResourceType::Witch_Deer, 1}});
    backpack.UpdateBackpack();
    // The same answer as for the empty bag, so GetUpPoint alone cannot tell no body from one; the
    // free point has moved on to the second slot.
    EXPECT_EQ(backpack.GetUpPoint(), backpack.backpackPoints[0]);
    EXPECT_EQ(backpack.GetFreePoint(), backpack.backpackPoints[1]);
    Give(rig, {{ResourceType::Witch_Deer, 1}});
    backpack.UpdateBackpack();
    EXPECT_EQ(backpack.GetUpPoint(), backpack.backpackPoints[1]);
}

TEST(Backpack, ReservationsArrivalsAndUnloading) {
    HuntRig rig;
    HeroBackpack& backpack = *rig.backpack;
    int homeChecks = 0;
    // The action is reached through its class, not through the rig, and the lambda refers to a
    // local counter. The counter's address serves as the key for removing the listener before the
    // test ends.
    GamePanelController::CheckHomeButtonAction.AddListener(&homeChecks, [&] { ++homeChecks; });

    backpack.AddResource(ResourceType::Witch_Wolf);
    EXPECT_EQ(backpack.CountInProgress(), 0) << "an arrival without a reservation never goes negative";
    EXPECT_EQ(rig.Carried(ResourceType::Witch_Wolf), 1);
    EXPECT_EQ(homeChecks, 1);

    backpack.ReserveResourceSlot();
    EXPECT_EQ(homeChecks, 2);
    EXPECT_EQ(backpack.Count(), 2);
    // This arrival uses up the reservation made above, so the number in progress falls from 1 to
    // 0.
    backpack.AddResource(ResourceType::Witch_Deer);
    EXPECT_EQ(backpack.CountInProgress(), 0);
    // Wolf lies at the bottom because it was added first. The first row of the table above has
    // deer below wolf, so the order is not fixed by type.
    EXPECT_EQ(Stack(backpack),
              (std::vector<ResourceType>{ResourceType::Witch_Wolf, ResourceType::Witch_Deer}));

    backpack.DropResource(ResourceType::Witch_Wolf);
    EXPECT_EQ(rig.Carried(ResourceType::Witch_Wolf), 0);
    EXPECT_EQ(Stack(backpack), (std::vector<ResourceType>{ResourceType::Witch_Deer}));
    GamePanelController::CheckHomeButtonAction.RemoveListener(&homeChecks);

    // The capacity follows an upgrade at once; the picture waits for the next rebuild.
    rig.playerStorage.ConcretePlayerData->PlayerPropertiesValues.UpgradeProperty(
        PlayerPropertyType::CapacityBag, 3);
    // Naming another property must leave the size at 3, although the record already holds the
    // better bag. Only the bag's own property brings it to 5.
    backpack.LoadBacpackSize(PlayerPropertyType::RopeDistance);
    EXPECT_EQ(backpack.backpackSize, 3);
    backpack.LoadBacpackSize(PlayerPropertyType::CapacityBag);
    EXPECT_EQ(backpack.backpackSize, 5);
}

TEST(Backpack, FewerSlotsThanTheCapacityStopsTheStackAndSaysSoOnce) {
    HuntRig rig;
    HeroBackpack& backpack = *rig.backpack;
    // Level 1 has room for 3 and three deer are carried, but only two slots are left in the list,
    // so the slots set the limit.
    backpack.backpackPoints.resize(2);
    Give(rig, {{ResourceType::Witch_Deer, 3}});
    // Created after the set-up, so the single expected line can only come from the five rebuilds.
    LogCapture log;
    for (int i = 0; i < 5; ++i)
        backpack.UpdateBackpack();
    EXPECT_EQ(Stack(backpack).size(), 2u);
    EXPECT_EQ(backpack.Count(), 2);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(Backpack, BodyPoolMakesFivePerTypeAndGrowsOnlyWhenAllAreShown) {
    HuntRig rig;
    const ResourcesBodyPool& pool = *rig.registry.ResourcesBodyPool;
    ASSERT_EQ(pool.ResourceBodies().size(), 30u);
    // Six types with five bodies each, in blocks by enum value: indices 0 to 4 have type 0, and
    // index 29 has type 29 / 5 = 5.
    for (std::size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(static_cast<int>(pool.ResourceBodies()[i]->ResourceType), static_cast<int>(i / 5));
        EXPECT_FALSE(pool.ResourceBodies()[i]->GetNode().ActiveSelf());
    }
    rig.playerStorage.ConcretePlayerData->PlayerPropertiesValues.UpgradeProperty(
        PlayerPropertyType::CapacityBag, 5);
    Give(rig, {{ResourceType::Witch_Demon, 7}});
    // Seven demons need two bodies beyond the five made at the start, so 30 becomes 32. Rebuilding
    // three times shows that bodies already made are used again instead of adding two each time.
    for (int i = 0; i < 3; ++i)
        rig.backpack->UpdateBackpack();
    EXPECT_EQ(Stack(*rig.backpack).size(), 7u);
    EXPECT_EQ(pool.ResourceBodies().size(), 32u) << "two more demon bodies, kept";
    rig.backpack->DropResource(ResourceType::Witch_Demon);
    EXPECT_EQ(pool.ResourceBodies().size(), 32u);
    for (const ResourceBody* body : pool.ResourceBodies()) {
        if (!body->IsBusy()) {
            EXPECT_EQ(body->GetNode().Parent(), &pool.GetNode()) << "parked under the pool";
        }
    }
}

// Each caught witch is in exactly one place of every saved document: still in the location while she
// shakes, back in the location while she flies, in the inventory once she has landed. The save
// changes nothing in the running game.
TEST(Backpack, ASaveCountsEachCaughtWitchOnceAndLeavesTheRunningGameAlone) {
    HuntRig rig;
    PlayerLevel& level = rig.playerStorage.ConcretePlayerData->PlayerWorld.PlayerLevel;
    Witch& deer = rig.AddWitch({0, 0, 3}, 0, ResourceType::Witch_Deer);
    Witch& wolf = rig.AddWitch({2, 0, 3}, 0, ResourceType::Witch_Wolf);
    rig.AddWitch({-4, 0, 6}, 3);
    rig.AddWitch({4, 0, 6}, 3);
    // Set by hand to match the four witches just added; the two that are not caught stay in the
    // location throughout.
    level.SetRemainingWitches(4);
    for (Witch* witch : {&deer, &wolf}) {
        // What the end of a shot does with a hooked witch.
        rig.backpack->ReserveResourceSlot();
        witch->DestructWitch([](Witch&) {});
    }
    // Saves and then parses the stored text into a new record, so the checks see what was written
    // and not the live data. EXPECT is used because ASSERT cannot appear in a lambda that returns
    // a value.
    const auto saved = [&] {
        rig.playerStorage.SavePlayer();
        PlayerData document;
        EXPECT_TRUE(PlayerDataDocument::Read(rig.prefs.Get(rig.playerStorage.saveKeyString), document));
        return document;
    };
    const auto carriedIn = [](const PlayerData& document) {
        return document.PlayerInventory.GetResourceCount(ResourceType::Witch_Deer) +
               document.PlayerInventory.GetResourceCount(ResourceType::Witch_Wolf);
    };

    rig.StepSeconds(0.1f);  // both still shake and are still counted in the location
    PlayerData document = saved();
    EXPECT_EQ(document.PlayerWorld.PlayerLevel.RemainingWitches, 4) << "a shaking witch is counted once";
    EXPECT_EQ(carriedIn(document), 0);
    EXPECT_EQ(rig.backpack->CountInProgress(), 2);

    rig.StepSeconds(0.3f);  // past the 0.3 s shake: both are in the air
    const auto& movers =
        rig.scene.Root().Find("ResourcePool")->GetComponent<ResourcePoolController>()->ResourceMovers();
    ASSERT_EQ(std::count_if(movers.begin(), movers.end(), [](const ResourceMover* m) { return m->IsBusy(); }),
              2);
    ASSERT_EQ(level.RemainingWitches, 2);
    // The two left in the running count plus the two in flight make the 4 in the document, and its
    // inventory must therefore hold neither of them.
    document = saved();
    EXPECT_EQ(document.PlayerWorld.PlayerLevel.RemainingWitches, 4) << "the two in flight go back";
    EXPECT_EQ(carriedIn(document), 0);
    EXPECT_EQ(level.RemainingWitches, 2) << "the running game keeps its count";
    EXPECT_EQ(rig.backpack->CountInProgress(), 2);

    // They still land in this run; the next document has them in the inventory only.
    rig.StepSeconds(2.0f);
    EXPECT_EQ(rig.Carried(ResourceType::Witch_Deer), 1);
    EXPECT_EQ(rig.Carried(ResourceType::Witch_Wolf), 1);
    EXPECT_EQ(rig.backpack->CountInProgress(), 0);
    EXPECT_EQ(rig.backpack->Count(), 2);
    // The total is still four witches, now split as 2 in the location and 2 in the inventory.
    document = saved();
    EXPECT_EQ(document.PlayerWorld.PlayerLevel.RemainingWitches, 2);
    EXPECT_EQ(carriedIn(document), 2);
}
