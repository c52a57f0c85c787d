/*
 * Exercises a hub cage from the hero's backpack to the saved record: unloading, flight, landing,
 * reloading, the door, and handing witches to guards. A fixture builds one cage in a scene. A
 * typical test seeds the record, calls Load, fills the backpack, raises the floor zone's event and
 * steps the rig frame by frame. It then compares views that must agree: backpack counts, record
 * counts, reserved spots, held witches and the capacity bar. Build has to run first, since the
 * fixture's helpers reach everything through the cage it creates.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "HubTestRig.h"
#include "content/FloorZoneContent.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "hero/HeroBackpack.h"
#include "hub/BarEventZoneCircle.h"
#include "hub/Cage.h"
#include "hub/CapacityBar.h"
#include "hub/CapacityBarPlace.h"
#include "hub/HorizontalGrid.h"
#include "hub/WitchInHubBaseState.h"
#include "hub/Zone.h"
#include "persistence/PlayerCage.h"
#include "support/LogCapture.h"

namespace {

using hub_test::HubTestRig;
using Items = std::vector<std::pair<ResourceType, int>>;

// FilledSlots recognises a filled slot by this colour, so the slot template in Build has to use
// the same constant.
constexpr engine::Color kSlotColor = engine::Color::Hex(0xFF8A2B);
// Away from the origin, so that a notice placed at the world's origin instead of above the cage
// fails the position check.
constexpr glm::vec3 kCageAt{0.0f, 0.0f, 6.0f};

// Each channel, alpha included, may differ by less than 0.001, so float rounding does not decide
// whether two colours match.
bool Near(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
}

// Keeps what the cage's events reported, in order of arrival, so tests can check how often and in
// which order they fired as well as the final state.
struct Listener {
    int moved = 0;
    std::vector<ResourceType> landed;
    // The record's TotalLoaded is copied at the moment of the event, because the record itself
    // goes on changing afterwards.
    std::vector<int> loadedTotals;
    void Moved() { ++moved; }
    void Landed(ResourceType kind) { landed.push_back(kind); }
    void Loaded(PlayerCage& record) { loadedTotals.push_back(record.TotalLoaded); }
};

// One cage of `size` spots in a row behind its door, in a zone of its own, with its floor zone,
// capacity bar and door. The hero stands elsewhere; the floor zone is fired by hand.
struct CageFixture : ::testing::Test {
    HubTestRig rig;
    // These pointers are null until Build has run, and they refer to objects that belong to the
    // rig's scene.
    Zone* zone = nullptr;
    Cage* cage = nullptr;
    engine::Node* door = nullptr;
    Listener listener;

    // Builds the cage's parts first and the Cage component last, so that it can be wired to a
    // grid, bar, door and floor zone that already exist. The order of `accepted` matters: it is
    // the priority in which kinds leave the backpack.
    void Build(int size, std::vector<ResourceType> accepted, int cageId = 3) {
        DependencyContainer& registry = rig.Registry();
        rig.scene.Instantiate(
            [&](engine::Node& node) {
                zone = &node.AddComponent<Zone>();
                zone->playerStorageSO = &rig.assets.playerStorage;
                zone->dependencyContainerSO = &registry;
                engine::Node& cageNode = node.CreateChild("Cage");
                cageNode.SetPosition(kCageAt);
                auto& grid = cageNode.AddComponent<HorizontalGrid>();
                for (int i = 0; i < size; ++i) {
                    engine::Node& spot = cageNode.CreateChild("Spot" + std::to_string(i));
                    // Spots run along x, 1.5 apart from -3: with six of them the last is at -3 +
                    // 1.5 * 5 = 4.5. All lie at z = 2, on the far side of the door at z = -1 from
                    // the floor zone at z = -3.
                    spot.SetLocalPosition({-3.0f + 1.5f * static_cast<float>(i), 0.0f, 2.0f});
                    grid.gridPoints.push_back(std::make_unique<GridPoint>(spot));
                }
                door = &cageNode.CreateChild("Door");
                door->SetLocalPosition({0.0f, 0.0f, -1.0f});
                engine::Node& barNode = cageNode.CreateChild("Bar");
                barNode.SetLocalPosition({0.0f, 3.0f, 0.0f});
                engine::Node& row = barNode.CreateChild("Row");
                auto& bar = barNode.AddComponent<CapacityBar>();
                bar.dependencyContainerSO = &registry;
                bar.contentContainer = &row.AddComponent<engine::UIRect>();
                // Turns the slot node it is given into one place of the bar. The fill image is
                // linked here because FilledSlots later reads its colour.
                bar.capacityBarPlaceTemplate = [](engine::Node& slot) {
                    slot.AddComponent<engine::UIRect>();
                    auto& place = slot.AddComponent<CapacityBarPlace>();
                    place.colorFill = kSlotColor;
                    place.fillImage = &slot.AddComponent<engine::Image>();
                };
                engine::Node& floor = cageNode.CreateChild("Floor");
                floor.SetLocalPosition({0.0f, 0.0f, -3.0f});
                BarEventZone& floorZone = FloorZoneContent::Build(
                    floor, registry, 1.2f, {engine::Color::White(), engine::Color::White()}, false);

                cage = &cageNode.AddComponent<Cage>();
                cage->dependencyContainerSO = &registry;
                cage->gameStorageSO = &rig.assets.gameStorage;
                cage->playerStorageSO = &rig.assets.playerStorage;
                cage->CageID = cageId;
                cage->targetResourcesTypes = std::move(accepted);
                cage->eventZone = &floorZone;
                cage->capacityBar = &bar;
                cage->horizontalGrid = &grid;
                cage->doorTransform = door;
                cage->SetParentZone(zone);
            },
            rig.root, "CageZone");
        // Subscribed before any test calls Load, so the first load is heard too. The movement
        // action belongs to the controller class and not to this cage, which is why tests set
        // `moved` back to zero before the step they measure.
        cage->OnLoadedWitcherAction.Add(&listener, &Listener::Landed);
        cage->OnLoadedCageAction.Add(&listener, &Listener::Loaded);
        HubWitchersController::WitchMovementAction.Add(&listener, &Listener::Moved);
    }

    // Looks the record up by cage id. The cage works on this same object after Load, so a change
    // made through the returned reference is a change to the cage's own data.
    PlayerCage& CageRecord() { return rig.Record().PlayerWorld.GetCageData(cage->CageID); }
    // Adds to what is already carried and does not replace it. The backpack is refreshed once
    // after all kinds are in the inventory.
    void Carry(const Items& items) {
        for (const auto& [kind, count] : items)
            rig.Inventory().AddResource(kind, count);
        rig.hero->Backpack()->UpdateBackpack();
    }
    int Carried(ResourceType kind) { return rig.Inventory().GetResourceCount(kind); }
    int Prisoners(ResourceType kind) { return CageRecord().GetCagePrisoners(kind).Count; }
    // Counts witches that have landed, whereas Reserved also counts spots taken by witches still
    // in the air. The difference between the two is the number of flights under way.
    int Held() const { return static_cast<int>(cage->WitchPairs().size()); }
    int Reserved() const { return cage->horizontalGrid->Count(); }
    // Raises the floor zone's event directly, so a test need not walk the hero there or wait for
    // the zone to fill.
    void Stand() { cage->eventZone->OnInteractedAction.Raise(); }
    // Runs until every witch in the air has landed (or the limit).
    void LandAll(double maxSeconds = 5.0) {
        // The default limit is 5 * 60 = 300 frames. Reaching it is not reported here, so callers
        // check Held afterwards.
        for (int frame = 0; frame < static_cast<int>(maxSeconds * 60.0) && Held() < Reserved(); ++frame)
            rig.Step();
    }
    // A slot counts only if it is both active and in the fill colour; the conditional applies to
    // the whole `&&` expression.
    int FilledSlots() const {
        int filled = 0;
        for (const CapacityBarPlace* place : cage->capacityBar->Places())
            filled += place->GetNode().ActiveSelf() && Near(place->fillImage->color, kSlotColor) ? 1 : 0;
        return filled;
    }
    // Active slots, filled or not, which should equal the cage's size and not the number of
    // witches in it.
    int ShownSlots() const {
        int shown = 0;
        for (const CapacityBarPlace* place : cage->capacityBar->Places())
            shown += place->GetNode().ActiveSelf() ? 1 : 0;
        return shown;
    }
};

// One unloading scenario. `flown` is the smaller of `carried` and the free spots, `size - held`:
// with size 6, held 4 and carried 5 it is min(5, 2) = 2.
struct UnloadCase {
    const char* name;
    int size;
    int held;
    int carried;
    int flown;
};

// Test names and failure messages show the case by its name.
void PrintTo(const UnloadCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the cage fixture with a parameter, so each case gets a freshly built rig and cage.
class CageUnloadTest : public CageFixture, public ::testing::WithParamInterface<UnloadCase> {};

TEST_P(CageUnloadTest, OneWitchTakesOffEveryThirdOfASecondUntilTheCageIsFull) {
    const UnloadCase& c = GetParam();
    Build(c.size, {ResourceType::Witch_Deer});
    // The witches already held go into the record before Load, because Load is what puts the
    // record's prisoners on the spots.
    for (int i = 0; i < c.held; ++i)
        CageRecord().AddPrisoner(ResourceType::Witch_Deer);
    cage->Load();
    ASSERT_EQ(Held(), c.held);
    Carry({{ResourceType::Witch_Deer, c.carried}});

    Stand();
    std::vector<double> takeOffs;
    const double start = rig.Now();
    // The first witch can leave inside Stand itself, before any frame has run. The loop below
    // would miss her, so she is noted at time zero.
    if (Carried(ResourceType::Witch_Deer) < c.carried) takeOffs.push_back(0.0);
    // 180 frames are about three seconds, while three take-offs a third of a second apart need
    // only about 0.67 s. The time left over would reveal a witch too many.
    for (int frame = 0; frame < 180; ++frame) {
        const int before = Carried(ResourceType::Witch_Deer);
        rig.Step();
        // One entry for each witch gone in this frame. Two leaving together would give a gap of
        // zero and fail the spacing check below.
        for (int k = Carried(ResourceType::Witch_Deer); k < before; ++k)
            takeOffs.push_back(rig.Now() - start);
    }
    ASSERT_EQ(static_cast<int>(takeOffs.size()), c.flown);
    // Take-offs are seen only at frame ends, so a gap may be off by a frame; one and a half frames
    // are allowed. A case with a single take-off has no gap to check.
    for (std::size_t i = 1; i < takeOffs.size(); ++i)
        EXPECT_NEAR(takeOffs[i] - takeOffs[i - 1], Cage::kDropSeconds, 1.5 * HubTestRig::kDt);
    EXPECT_EQ(Carried(ResourceType::Witch_Deer), c.carried - c.flown) << "the rest stay in the backpack";
    EXPECT_FALSE(cage->IsDropping());

    LandAll();
    EXPECT_EQ(Held(), c.held + c.flown);
    EXPECT_EQ(Prisoners(ResourceType::Witch_Deer), c.held + c.flown);
    EXPECT_EQ(static_cast<int>(listener.landed.size()), c.flown);
    // Gives the bar time to show the last landing before its slots are read.
    rig.StepSeconds(0.5);
    EXPECT_EQ(ShownSlots(), c.size);
    EXPECT_EQ(FilledSlots(), c.held + c.flown);
}

INSTANTIATE_TEST_SUITE_P(Cases, CageUnloadTest,
                         ::testing::Values(UnloadCase{"SixHoldingFourTakesTwoOfFive", 6, 4, 5, 2},
                                           UnloadCase{"EmptyFourTakesAllThree", 4, 0, 3, 3},
                                           UnloadCase{"OneFreeSpotTakesOne", 2, 1, 4, 1}),
                         [](const ::testing::TestParamInfo<UnloadCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // case names must be written without spaces or dashes.
                             return std::string(info.param.name);
                         });

TEST_F(CageFixture, AcceptedKindsLeaveInPriorityOrderAndOthersStay) {
    Build(6, {ResourceType::Witch_Wolf, ResourceType::Witch_Deer});
    cage->Load();
    // Deer are put in before wolves, the reverse of the cage's accepted order. Wolves leaving
    // first therefore cannot be a result of the order in which they were picked up.
    Carry({{ResourceType::Witch_Deer, 2}, {ResourceType::Witch_Demon, 1}, {ResourceType::Witch_Wolf, 2}});

    // The order in which they leave the backpack (flights to nearer spots may land sooner).
    std::vector<ResourceType> departed;
    int wolves = Carried(ResourceType::Witch_Wolf);
    int deer = Carried(ResourceType::Witch_Deer);
    // Compares the last known counts with the backpack and notes one departure per missing witch,
    // lowering its own count as it goes. With wolves at 2 and 1 left in the backpack, it adds one
    // wolf and stops at 1.
    const auto look = [&] {
        for (; wolves > Carried(ResourceType::Witch_Wolf); --wolves) departed.push_back(ResourceType::Witch_Wolf);
        for (; deer > Carried(ResourceType::Witch_Deer); --deer) departed.push_back(ResourceType::Witch_Deer);
    };
    Stand();
    // Catches the witch that leaves during Stand, before the first frame.
    look();
    for (int frame = 0; frame < 120; ++frame) {
        rig.Step();
        look();
    }
    LandAll();
    const std::vector<ResourceType> expected{ResourceType::Witch_Wolf, ResourceType::Witch_Wolf,
                                             ResourceType::Witch_Deer, ResourceType::Witch_Deer};
    EXPECT_EQ(departed, expected) << "every wolf before the first deer";
    EXPECT_EQ(listener.landed.size(), expected.size());
    EXPECT_EQ(Carried(ResourceType::Witch_Demon), 1) << "a kind the cage does not take stays";
    EXPECT_EQ(Prisoners(ResourceType::Witch_Wolf), 2);
    EXPECT_EQ(Prisoners(ResourceType::Witch_Deer), 2);
    EXPECT_EQ(Prisoners(ResourceType::Witch_Demon), 0);
    // Cage, witch and spot refer to one another, and these links must agree for each pair, or a
    // later removal would free the wrong spot.
    for (const auto& [point, witch] : cage->WitchPairs()) {
        EXPECT_EQ(witch->ParentCage, cage);
        EXPECT_EQ(witch->CurrencyGridPoint, point);
        EXPECT_TRUE(point->IsBusy);
    }
}

TEST_F(CageFixture, RefusalsFloatAboveTheCageInTheWarningColour) {
    Build(2, {ResourceType::Witch_Deer});
    cage->Load();
    // The hero does carry witches, but of a kind this cage does not accept, so the refusal depends
    // on accepted kinds and not on an empty backpack.
    Carry({{ResourceType::Witch_Wizard, 2}});
    const engine::Color warning = rig.assets.gameStorage.GameParameters().ColorWarrning;

    Stand();
    ASSERT_EQ(rig.notices.Count("CATCH WITCH"), 1);
    EXPECT_FALSE(cage->IsDropping()) << "nothing to drop: the cage listens again at once";
    // A second notice proves that the first refusal did not leave the cage stuck in its dropping
    // state.
    Stand();
    EXPECT_EQ(rig.notices.Count("CATCH WITCH"), 2);
    rig.StepSeconds(1.0);
    EXPECT_EQ(Carried(ResourceType::Witch_Wizard), 2) << "nothing moved";
    EXPECT_EQ(Reserved(), 0);

    // Two prisoners fill both spots, and Load has to run again for the cage to show them. The deer
    // added next is of an accepted kind, so lack of room is the only reason left to refuse her.
    CageRecord().AddPrisoner(ResourceType::Witch_Deer);
    CageRecord().AddPrisoner(ResourceType::Witch_Deer);
    cage->Load();
    Carry({{ResourceType::Witch_Deer, 1}});
    Stand();
    ASSERT_EQ(rig.notices.Count("FULL"), 1);
    // Only the full cage raises this count; the two earlier notices about the wrong kind did not.
    EXPECT_EQ(rig.notices.refusals, 1);
    EXPECT_EQ(Carried(ResourceType::Witch_Deer), 1);
    for (const auto& notice : rig.notices.shown) {
        EXPECT_EQ(notice.color, warning);
        EXPECT_EQ(notice.position, kCageAt + glm::vec3(0.0f, Cage::kNoticeHeight, 0.0f));
    }
}

TEST_F(CageFixture, MovingTheThumbStopsUnloadingButWitchesInTheAirStillLand) {
    Build(6, {ResourceType::Witch_Deer});
    cage->Load();
    Carry({{ResourceType::Witch_Deer, 5}});

    Stand();
    // Witches leave at 0 and at about 0.33 s, so after 0.35 s two of the five are gone. The third
    // would go at about 0.67 s, well within the second for which the thumb is then held.
    rig.StepSeconds(0.35);
    ASSERT_EQ(Carried(ResourceType::Witch_Deer), 3);
    rig.PushJoystick();
    rig.StepSeconds(1.0);
    rig.LiftJoystick();
    EXPECT_EQ(Carried(ResourceType::Witch_Deer), 3) << "no third witch after the thumb moved";
    EXPECT_FALSE(cage->IsDropping());
    LandAll();
    EXPECT_EQ(Held(), 2);
    EXPECT_EQ(Prisoners(ResourceType::Witch_Deer), 2);
}

TEST_F(CageFixture, AWitchInTheAirIsCountedOnceAndLandsOnHerReservedSpot) {
    Build(3, {ResourceType::Witch_Deer});
    cage->Load();
    Carry({{ResourceType::Witch_Deer, 1}});
    // Taken before take-off, so that the check after landing shows the total rose by exactly one
    // for the whole flight.
    const int totalBefore = CageRecord().TotalLoaded;

    Stand();
    ASSERT_EQ(Reserved(), 1) << "the spot is taken at take-off";
    ASSERT_EQ(Held(), 0) << "she is still in the air";
    // Backpack and record together hold her exactly once, at every moment of the flight.
    int frames = 0;
    // The limit of 300 frames keeps a witch who never lands from hanging the test; the assertion
    // after the loop then fails.
    while (Held() == 0 && frames++ < 300) {
        // The backpack count falls at take-off, so a sum of one means the record already holds her
        // during the flight, although the landing event has not fired.
        EXPECT_EQ(Carried(ResourceType::Witch_Deer) + Prisoners(ResourceType::Witch_Deer), 1);
        EXPECT_TRUE(listener.landed.empty());
        rig.Step();
    }
    ASSERT_EQ(Held(), 1);
    EXPECT_GT(frames, 1) << "she flew";
    EXPECT_EQ(CageRecord().TotalLoaded, totalBefore + 1);
    EXPECT_EQ(listener.landed, std::vector<ResourceType>{ResourceType::Witch_Deer});
    const auto& [point, witch] = cage->WitchPairs().front();
    EXPECT_TRUE(witch->IsBusy());
    // Half a unit of slack: she has to be at her spot, not exactly on its point.
    EXPECT_LT(glm::distance(witch->GetNode().Position(), point->PointTransform->Position()), 0.5f);
    EXPECT_EQ(witch->StateMachine()->CurrentState, witch->BaseState());
}

TEST_F(CageFixture, WithoutAFlightPoolAWitchLandsAtOnceInsteadOfBeingLost) {
    Build(3, {ResourceType::Witch_Deer});
    cage->Load();
    Carry({{ResourceType::Witch_Deer, 1}});
    // Removes the action's listeners, so nobody answers the cage's request for a flight. The cage
    // must then finish the landing itself within Stand, as no frame is stepped before the checks.
    ResourcePoolController::PlayResourceMoveDirectionAction.Clear();
    hub_test::LogCapture log;

    Stand();
    EXPECT_EQ(Held(), 1);
    EXPECT_EQ(Prisoners(ResourceType::Witch_Deer), 1);
    EXPECT_EQ(log.Count("no flight"), 1);
}

TEST_F(CageFixture, LoadShowsTheRecordUpToTheSpotsAndKeepsTheSurplus) {
    // Deer come first in the accepted list but wolves are first in the record. Three spots showing
    // two wolves and one deer thus prove that Load follows the record's order.
    Build(3, {ResourceType::Witch_Deer, ResourceType::Witch_Wolf});
    PlayerCage& record = CageRecord();
    for (int i = 0; i < 2; ++i)
        record.AddPrisoner(ResourceType::Witch_Wolf);
    for (int i = 0; i < 3; ++i)
        record.AddPrisoner(ResourceType::Witch_Deer);
    listener.moved = 0;

    cage->Load();
    EXPECT_TRUE(cage->IsLoaded());
    EXPECT_EQ(cage->PlayerCageData(), &record);
    EXPECT_EQ(listener.loadedTotals, std::vector<int>{5});
    ASSERT_EQ(Held(), 3);
    int wolves = 0;
    for (const auto& [point, witch] : cage->WitchPairs())
        wolves += witch->ResourceType == ResourceType::Witch_Wolf;
    EXPECT_EQ(wolves, 2) << "record order: both wolves first, then one deer";
    EXPECT_EQ(record.CurrencyLoadedCount(), 5) << "the surplus stays in the record";
    EXPECT_EQ(listener.moved, 3);
    EXPECT_EQ(rig.hubWitches->WitchsCount(), 3);
    EXPECT_EQ(rig.locations->LocationCages(), std::vector<Cage*>{cage});
    rig.StepSeconds(0.5);
    EXPECT_EQ(FilledSlots(), 3);

    // Loading again shows the same, with the same witches reused.
    cage->Load();
    EXPECT_EQ(Held(), 3);
    EXPECT_EQ(rig.hubWitches->WitchsCount(), 3);
    // The pool still holds three witches after the second load; six would mean that the first
    // three were left behind and new ones made.
    EXPECT_EQ(rig.hubWitches->WitchInHubs().size(), 3u);
    EXPECT_EQ(rig.locations->LocationCages().size(), 1u);
}

// A damaged save can give a cage a huge count of a kind no hub witch shows: loading tries it once
// and gives the spots to the next kind, instead of retrying the same free spot a billion times.
TEST_F(CageFixture, AKindThatCannotBeShownIsTriedOnceHoweverManyTheRecordHolds) {
    Build(3, {ResourceType::Witch_Deer});
    PlayerCage& record = CageRecord();
    // Entered ahead of the deer, so this kind comes up first, while all three spots are still
    // free.
    record.GetCagePrisoners(ResourceType::Coin).Count = 1000000000;
    for (int i = 0; i < 2; ++i)
        record.AddPrisoner(ResourceType::Witch_Deer);
    const LogCapture log;

    cage->Load();
    EXPECT_TRUE(cage->IsLoaded());
    EXPECT_EQ(Held(), 2) << "the deer still get their spots";
    EXPECT_EQ(log.Count("has no hub witch to show"), 1);
    EXPECT_EQ(Prisoners(ResourceType::Coin), 1000000000) << "the record is left as it is";
}

TEST_F(CageFixture, TheDoorOpensWhileAWitchWalksNearHerSpotAndClosesWhenAllStand) {
    Build(2, {ResourceType::Witch_Deer});
    CageRecord().AddPrisoner(ResourceType::Witch_Deer);
    cage->Load();
    // Lets the witch settle, so the door is known to be closed before she is moved.
    rig.StepSeconds(1.0);
    ASSERT_FALSE(cage->IsCageOpenned());

    WitchInHub* witch = cage->WitchPairs().front().second;
    const glm::vec3 spot = cage->WitchPairs().front().first->PointTransform->Position();
    // Puts her 3.5 units to the side of her spot, so she has to walk back and is near enough for
    // the door to react.
    witch->GetNode().SetPosition(spot + glm::vec3(3.5f, 0.0f, 0.0f));
    bool opened = false;
    // Polls for up to 60 frames, so the test does not depend on the exact frame in which the door
    // reacts.
    for (int frame = 0; frame < 60 && !opened; ++frame) {
        rig.Step();
        opened = cage->IsCageOpenned();
    }
    ASSERT_TRUE(opened);
    rig.StepSeconds(Cage::kDoorSeconds);
    // If she had already arrived, the door could be closing again and the angle check below would
    // say nothing about opening.
    ASSERT_GT(witch->MoveSpeed(), 0.0f) << "still on her way back";
    EXPECT_LT(glm::distance(door->LocalEulerAngles(), cage->openedDoorRotation), 1.0f) << "swung open";

    rig.StepSeconds(3.0);
    EXPECT_EQ(witch->MoveSpeed(), 0.0f);
    EXPECT_FALSE(cage->IsCageOpenned());
    // The closed door has zero rotation, so the length of its angles is how far it still stands
    // open, in degrees.
    EXPECT_LT(glm::length(door->LocalEulerAngles()), 1.0f) << "closed again";

    // Walking far from her spot does not open it.
    witch->GetNode().SetPosition(spot + glm::vec3(0.0f, 0.0f, -9.0f));
    // Ten frames are enough for her to start walking but not to come near her spot, nine units
    // away.
    rig.Step(10);
    ASSERT_GT(witch->MoveSpeed(), 0.0f);
    EXPECT_FALSE(cage->IsCageOpenned());
}

TEST_F(CageFixture, GuardsAreOfferedOnlyUnclaimedWitchesInPairOrder) {
    Build(3, {ResourceType::Witch_Deer});
    for (int i = 0; i < 3; ++i)
        CageRecord().AddPrisoner(ResourceType::Witch_Deer);
    cage->Load();
    // A copy of the pairs, so the indexes below stay fixed whatever the cage does with its own
    // list.
    const auto pairs = cage->WitchPairs();
    // A claim is only compared with none here, so any guard address will do.
    int guardStandIn = 0;
    GuardMinion* guard = reinterpret_cast<GuardMinion*>(&guardStandIn);

    // Asking does not claim: a witch is offered until SetCatchFor gives her a guard, and again
    // once that claim is cleared.
    EXPECT_EQ(cage->GetWitchForGuard(), pairs[0].second);
    pairs[0].second->SetCatchFor(guard);
    EXPECT_EQ(cage->GetWitchForGuard(), pairs[1].second);
    pairs[1].second->SetCatchFor(guard);
    pairs[2].second->SetCatchFor(guard);
    EXPECT_EQ(cage->GetWitchForGuard(), nullptr) << "every witch is claimed";
    pairs[1].second->SetCatchFor(nullptr);
    EXPECT_EQ(cage->GetWitchForGuard(), pairs[1].second);
}

// A witch leaves in three steps: ReleasePrisoner takes her out of the record, RemovePrisonData
// frees her spot and drops her pair, and RemovePrison returns her to the pool. Each step is
// checked for what it must leave alone as well as for what it changes.
TEST_F(CageFixture, ReleasingTouchesOnlyTheRecordAndForgettingOnlyTheSpot) {
    Build(3, {ResourceType::Witch_Deer, ResourceType::Witch_Wolf});
    CageRecord().AddPrisoner(ResourceType::Witch_Deer);
    CageRecord().AddPrisoner(ResourceType::Witch_Wolf);
    cage->Load();
    rig.StepSeconds(0.5);
    ASSERT_EQ(Held(), 2);
    // The search result is dereferenced without a check, which relies on the assertion above that
    // both witches are held. The reference is to the witch herself, so it stays good after her
    // pair is removed.
    WitchInHub& wolf = *std::find_if(cage->WitchPairs().begin(), cage->WitchPairs().end(), [](const auto& p) {
                            return p.second->ResourceType == ResourceType::Witch_Wolf;
                        })->second;
    // Kept now, so that the spot's busy flag can still be read once the cage has forgotten the
    // pair.
    GridPoint* wolfSpot = wolf.CurrencyGridPoint;
    listener.moved = 0;

    cage->ReleasePrisoner(wolf);
    EXPECT_EQ(Prisoners(ResourceType::Witch_Wolf), 0) << "the pillar's record counts her from now";
    EXPECT_EQ(Prisoners(ResourceType::Witch_Deer), 1);
    EXPECT_EQ(Held(), 2) << "she still stands in the cage";
    EXPECT_TRUE(wolfSpot->IsBusy);
    EXPECT_EQ(listener.moved, 0);

    cage->RemovePrisonData(wolf);
    EXPECT_EQ(Prisoners(ResourceType::Witch_Wolf), 0) << "not taken twice";
    EXPECT_EQ(Prisoners(ResourceType::Witch_Deer), 1);
    EXPECT_FALSE(wolfSpot->IsBusy);
    EXPECT_EQ(Held(), 1);
    EXPECT_EQ(listener.moved, 1);
    rig.StepSeconds(0.5);
    EXPECT_EQ(FilledSlots(), 1);
    EXPECT_TRUE(wolf.IsBusy()) << "she walks on with her guard";

    cage->RemovePrison(wolf);
    EXPECT_FALSE(wolf.IsBusy());
    EXPECT_FALSE(wolf.GetNode().ActiveSelf());
    EXPECT_EQ(wolf.ParentCage, nullptr);
    EXPECT_EQ(wolf.TargetMinion, nullptr);
    EXPECT_EQ(rig.hubWitches->WitchsCount(), 1);
}

TEST_F(CageFixture, AWitchOfAnotherCageIsNeitherReleasedNorForgotten) {
    Build(2, {ResourceType::Witch_Deer});
    CageRecord().AddPrisoner(ResourceType::Witch_Deer);
    cage->Load();
    // She comes from the same pool and is of the same kind as the prisoner. A cage that matched by
    // kind instead of by the witch herself would wrongly give up its own deer.
    WitchInHub* stranger = rig.hubWitches->GetFreeWitchInHub(ResourceType::Witch_Deer);
    ASSERT_NE(stranger, nullptr);
    hub_test::LogCapture log;

    cage->ReleasePrisoner(*stranger);
    cage->RemovePrisonData(*stranger);
    // One message from each of the two refused calls.
    EXPECT_EQ(log.Count("does not hold"), 2);
    EXPECT_EQ(Prisoners(ResourceType::Witch_Deer), 1);
    EXPECT_EQ(Held(), 1);
}

// Load is not called here: joining the zone happens while the cage is being built, and the cage
// must not count as loaded because of it.
TEST_F(CageFixture, TheCageRegistersWithItsZoneWhenCreated) {
    Build(2, {ResourceType::Witch_Deer});
    ASSERT_EQ(zone->PlayerEnviroments().size(), 1u);
    EXPECT_EQ(zone->PlayerEnviroments().front(), cage);
    EXPECT_EQ(cage->ParentZone(), zone);
    EXPECT_FALSE(cage->IsLoaded());
}

}  // namespace
