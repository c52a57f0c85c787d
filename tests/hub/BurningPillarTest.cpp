/*
 * Tests the life of a pillar in the hub: a witch is put on it, a crowd gathers, the fire burns for
 * a set time, and coins fly out to land as pickups while the level in the pillar's record goes up.
 * The fixture loads one pillar and collects the notices shown; its rig stores the coin flights, so
 * a test decides when they land. AddPrison must come before PlayBurning, which ignores an empty
 * pillar, and the reward is paid only when a burning runs to its end. The last tests cover
 * loading, reserving and real flights.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "effects/HitPointController.h"
#include "engine/anim/Animator.h"
#include "hub/PillarTestRig.h"
#include "hub/Visitor.h"
#include "persistence/PlayerFire.h"
#include "resources/ResourceMover.h"

namespace {

using hub_test::PillarTestRig;

// Collects what the two notice actions send: amounts go to one list, already turned into text so
// that -1 reads "-1", and ready-made strings go to the other. The icon is a borrowed pointer that
// tests compare by address.
struct NoticeRecorder {
    struct Notice {
        glm::vec3 position{0.0f};
        std::string text;
        engine::Color color;
        const engine::Sprite* icon = nullptr;
        float scale = 0.0f;
    };
    std::vector<Notice> numbers;
    std::vector<Notice> texts;

    void Listen() {
        HitPointController::PlayHitPointAction.Add(this, &NoticeRecorder::Number);
        HitPointController::PlayHitPointStringAction.Add(this, &NoticeRecorder::Text);
    }
    void Number(glm::vec3 position, int amount, engine::Color color, const engine::Sprite* icon,
                float scale) {
        numbers.push_back({position, std::to_string(amount), color, icon, scale});
    }
    void Text(glm::vec3 position, std::string text, engine::Color color, const engine::Sprite* icon,
              float scale) {
        texts.push_back({position, std::move(text), color, icon, scale});
    }
};

struct Counter {
    int count = 0;
    void Count() { ++count; }
};

// Leaves out the height, because pickups float above the pillar's base and only their ring around
// it is measured.
float Horizontal(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

struct PillarFixture : ::testing::Test {
    PillarTestRig rig;
    NoticeRecorder notices;
    PillarTestRig::Fire* fire = nullptr;

    // AddFire also loads the pillar unless told otherwise, so tests start with record 3 present
    // and no witch on the pillar.
    void SetUp() override {
        fire = &rig.AddFire(3, {0.0f, 0.0f, 0.0f});
        notices.Listen();
    }
    BurningPillar& Pillar() { return *fire->pillar; }
    PlayerFire& Record() { return *fire->pillar->PlayerFireData(); }
    // A witch on the pillar, her crowd arrived.
    void Load(ResourceType kind = ResourceType::Witch_Deer) {
        Pillar().AddPrison(kind);
        rig.StepSeconds(3.0);
    }
    // Through the burning and one frame beyond.
    void Burn(bool showNotify = false) {
        Pillar().PlayBurning(true, showNotify);
        rig.StepSeconds(Pillar().burningDuration);
        rig.Step();
    }
};

// No frame is run here: the pose, the record, the lighting zone and the crowd are all set up
// inside AddPrison itself.
TEST_F(PillarFixture, AWitchOnThePillarStandsOnItsPointBurningPoseAndCallsTheCrowd) {
    Pillar().AddPrison(ResourceType::Witch_Wolf);
    WitchInHub* witch = Pillar().ParentWitch();
    ASSERT_NE(witch, nullptr);
    EXPECT_TRUE(Pillar().IsBusy());
    EXPECT_TRUE(Pillar().CanFire());
    EXPECT_EQ(witch->ResourceType, ResourceType::Witch_Wolf);
    EXPECT_TRUE(witch->IsBusy());
    EXPECT_FALSE(witch->agent->Enabled());
    EXPECT_TRUE(
        witch->WitchAnimationController->Animator()->GetBool(witch->WitchAnimationController->InFireKey));
    EXPECT_LT(glm::distance(witch->GetNode().Position(), Pillar().prisonParentPoint->Position()), 1e-4f);
    EXPECT_NEAR(witch->GetNode().EulerAngles().y, 30.0f, 0.01f);
    EXPECT_TRUE(Record().IsPlaced);
    EXPECT_EQ(Record().WitchType, ResourceType::Witch_Wolf);
    EXPECT_TRUE(Pillar().eventTrigger->GetNode().ActiveSelf());
    EXPECT_EQ(fire->crowd->Visitors().size(), 3u) << "the visitors curve gives 3 at level 1";
}

struct RewardCase {
    const char* name;
    float curve;
    int perCoin;
};

// Test names and failure messages show the case by its name.
void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}

class PillarRewards : public PillarFixture, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(PillarRewards, ABurningPaysFiveCoinPickupsAroundThePillarAndRaisesItsLevel) {
    rig.SetRewardCurve(GetParam().curve);
    Load();
    Burn();
    // Five coins fly whatever the reward is, even when a pickup is worth 0.
    ASSERT_EQ(rig.flights.flights.size(), 5u);
    EXPECT_TRUE(rig.pickups.pickups.empty()) << "pickups appear where the coins land, not before";
    for (const auto& flight : rig.flights.flights) {
        EXPECT_EQ(flight.type, ResourceType::Coin);
        EXPECT_FALSE(flight.scaleEnd);
        ASSERT_NE(flight.target, nullptr);
        EXPECT_TRUE(flight.target->ActiveSelf()) << "the landing spot is busy while the coin flies";
    }
    rig.flights.LandAll();
    ASSERT_EQ(rig.pickups.pickups.size(), 5u);
    const glm::vec3 base = Pillar().GetNode().Position();
    for (const auto& pickup : rig.pickups.pickups) {
        EXPECT_EQ(pickup.type, ResourceType::Coin);
        EXPECT_EQ(pickup.reward, GetParam().perCoin);
        EXPECT_EQ(pickup.rotation, glm::vec3(0.0f));
        EXPECT_NEAR(Horizontal(pickup.position, base), 4.0f, 1e-3f);
        EXPECT_NEAR(pickup.position.y, base.y + 0.5f, 1e-4f);
    }
    for (const auto& flight : rig.flights.flights)
        EXPECT_FALSE(flight.target->ActiveSelf()) << "a landed coin frees its spot";
    // The total is five times the rounded share, so it can differ from the curve: 27 pays 25 and
    // 38 pays 40.
    EXPECT_EQ(Pillar().rewardedCoins, GetParam().perCoin * 5);
    EXPECT_EQ(Record().Level, 2);
    EXPECT_EQ(Record().TotalPlaced, 1);
    EXPECT_FALSE(Record().IsPlaced);
    EXPECT_EQ(Record().WitchType, ResourceType::Coin);
    EXPECT_FALSE(Pillar().IsBusy());
    EXPECT_FALSE(Pillar().IsBurning());
    EXPECT_EQ(rig.witches->WitchsCount(), 0) << "the witch went back to the pool";
}

// A fifth of the curve value is rounded to the nearest whole coin: 27 / 5 = 5.4 gives 5, 38 / 5 =
// 7.6 gives 8, and 2.4 / 5 = 0.48 gives 0.
INSTANTIATE_TEST_SUITE_P(Pillar, PillarRewards,
                         ::testing::Values(RewardCase{"TwentyFive", 25.0f, 5},
                                           RewardCase{"TwentySeven", 27.0f, 5},
                                           RewardCase{"ThirtyEight", 38.0f, 8},
                                           RewardCase{"BelowFive", 2.4f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PillarFixture, TheBurningShowsItsProgressGrowsTheFireAndDismissesTheCrowd) {
    Counter burned;
    // Raised when the fire is lit, not when it goes out: the count is 1 at once and still 1 at the
    // end.
    Pillar().BurnedWitchAction.Add(&burned, &Counter::Count);
    Load();
    Pillar().PlayBurning(true, false);
    EXPECT_EQ(burned.count, 1);
    EXPECT_TRUE(Pillar().IsBurning());
    EXPECT_FALSE(Pillar().CanFire());
    EXPECT_FALSE(Pillar().eventTrigger->GetNode().ActiveSelf()) << "no lighting while it burns";
    EXPECT_TRUE(fire->fire->IsPlaying());
    EXPECT_TRUE(fire->progressContainer->ActiveSelf());
    // Taken now, because the pillar lets go of its witch when the burning ends; her animator is
    // read again after that to see the pose value reset.
    WitchInHub* witch = Pillar().ParentWitch();
    const engine::Animator& animator = *witch->WitchAnimationController->Animator();
    EXPECT_FLOAT_EQ(animator.GetFloat(witch->WitchAnimationController->InFireDeadKey), 1.0f);

    rig.StepSeconds(1.5);
    const float progress = fire->progress->Value();
    EXPECT_GT(progress, 0.05f);
    EXPECT_LT(progress, 0.95f);
    // The fire grows with the bar, from scale 1 at the start to 5 at full: a progress of 0.5 gives
    // 3.
    EXPECT_NEAR(fire->fire->GetNode().LocalScale().x, 1.0f + 4.0f * progress, 1e-4f);

    rig.StepSeconds(1.5);
    rig.Step();
    EXPECT_FALSE(fire->fire->IsPlaying());
    EXPECT_FLOAT_EQ(animator.GetFloat(witch->WitchAnimationController->InFireDeadKey), 0.0f);
    for (const Visitor* visitor : fire->crowd->Visitors())
        EXPECT_EQ(visitor->TargetGridPoint(), nullptr) << "the crowd leaves";
    // The bar may stay a moment after the fire stops, so it gets 0.4 s before it must be hidden.
    rig.StepSeconds(0.4);
    EXPECT_FALSE(fire->progressContainer->ActiveSelf());
    EXPECT_EQ(burned.count, 1);
}

TEST_F(PillarFixture, EachCoinFliesFromACheeringVisitor) {
    Load();
    Burn();
    ASSERT_EQ(rig.flights.flights.size(), 5u);
    ASSERT_EQ(notices.texts.size(), 5u);
    // The visitors are compared where they stand now, so no frame may run between the payment and
    // these checks; the leaving crowd would walk away from the recorded starts.
    const auto& crowd = fire->crowd->Visitors();
    for (std::size_t i = 0; i < 5; ++i) {
        // True if the point lies the given height above one of the visitors: 3 for a coin, 1.5 for
        // an icon. With five coins and three visitors, some visitor sends more than one.
        const auto from = [&](const glm::vec3& point, float height) {
            return std::any_of(crowd.begin(), crowd.end(), [&](const Visitor* visitor) {
                return glm::distance(visitor->GetNode().Position() + glm::vec3(0, height, 0), point) < 1e-3f;
            });
        };
        EXPECT_TRUE(from(rig.flights.flights[i].start, 3.0f));
        const auto& icon = notices.texts[i];
        EXPECT_TRUE(from(icon.position, 1.5f));
        EXPECT_EQ(icon.text, "");
        EXPECT_EQ(icon.color, engine::Color::Clear());
        EXPECT_FLOAT_EQ(icon.scale, 2.0f);
        EXPECT_TRUE(icon.icon == rig.Icon(ResourceType::Coin) || icon.icon == rig.Icon(ResourceType::Torch));
    }
    EXPECT_TRUE(std::any_of(crowd.begin(), crowd.end(),
                            [](const Visitor* visitor) { return visitor->particleSystemHappy->IsAlive(); }));
}

TEST_F(PillarFixture, AnEmptyCrowdStillPaysWithCoinsRisingFromThePillar) {
    // Must come before Load, because the crowd is called as soon as the witch is placed.
    rig.SetVisitorsCurve(0.0f);
    Load();
    ASSERT_TRUE(fire->crowd->Visitors().empty());
    Burn();
    ASSERT_EQ(rig.flights.flights.size(), 5u);
    for (const auto& flight : rig.flights.flights)
        EXPECT_LT(glm::distance(flight.start, Pillar().GetNode().Position() + glm::vec3(0, 3, 0)), 1e-4f);
    EXPECT_TRUE(notices.texts.empty()) << "nobody to cheer";
    rig.flights.LandAll();
    EXPECT_EQ(rig.pickups.Total(), 25);
}

TEST_F(PillarFixture, LightingAgainMidBurningRestartsAndOnlyTheCompletedRunPays) {
    Load();
    Pillar().PlayBurning(true, false);
    rig.StepSeconds(2.0);
    // Two seconds in, the run starts over. The first would have paid at about 3 s; at 4 s there is
    // still nothing, and the second pays at about 5 s. Five flights and one added level show that
    // the first left nothing behind.
    Pillar().PlayBurning(true, false);
    EXPECT_FLOAT_EQ(fire->progress->Value(), 0.0f) << "the bar starts again";
    rig.StepSeconds(2.0);
    EXPECT_TRUE(rig.flights.flights.empty()) << "the interrupted run paid nothing";
    EXPECT_TRUE(Pillar().IsBusy());
    rig.StepSeconds(1.1);
    EXPECT_EQ(rig.flights.flights.size(), 5u);
    EXPECT_EQ(Record().Level, 2);
    EXPECT_EQ(Record().TotalPlaced, 1);
}

TEST_F(PillarFixture, BurningAnEmptyPillarOrWithoutTheConditionDoesNothing) {
    // Here the condition holds but no witch is there; further down it is the other way round. Both
    // refusals must also keep the -1 notice away.
    Pillar().PlayBurning(true, true);
    EXPECT_FALSE(Pillar().IsBurning());
    EXPECT_FALSE(fire->fire->IsPlaying());
    EXPECT_FALSE(fire->progressContainer->ActiveSelf());
    Load();
    Pillar().PlayBurning(false, true);
    EXPECT_FALSE(Pillar().IsBurning());
    // Longer than a full burning, so a run started by mistake would have paid by now.
    rig.StepSeconds(4.0);
    EXPECT_TRUE(rig.flights.flights.empty());
    EXPECT_TRUE(notices.numbers.empty());
    EXPECT_EQ(Record().Level, 1);
}

TEST_F(PillarFixture, TheHerosLightingShowsMinusOneTorchOverTheHero) {
    Load();
    Pillar().PlayBurning(true, true);
    ASSERT_EQ(notices.numbers.size(), 1u);
    const auto& notice = notices.numbers.front();
    EXPECT_EQ(notice.text, "-1");
    EXPECT_LT(glm::distance(notice.position, rig.hero->GetNode().Position() + glm::vec3(0, 2.5f, 0)), 1e-4f);
    EXPECT_EQ(notice.color, engine::Color::White());
    EXPECT_EQ(notice.icon, rig.Icon(ResourceType::Torch));
    EXPECT_FLOAT_EQ(notice.scale, 1.0f);
}

TEST(PillarLoad, APlacedRecordShowsTheWitchOnThePillarAndRegistersIt) {
    PillarTestRig rig;
    PlayerFire& record = rig.Record().PlayerWorld.GetFireData(4);
    // The record is filled before the pillar exists and the pillar is created unloaded, which
    // leaves room to attach the listener before the one Load.
    record.Config(true, ResourceType::Witch_Wolf);
    record.Level = 3;
    PillarTestRig::Fire& fire = rig.AddFire(4, {0.0f, 0.0f, 0.0f}, false);
    Counter loaded;
    fire.pillar->LoadedDataAction.Add(&loaded, &Counter::Count);
    EXPECT_FALSE(fire.progressContainer->ActiveSelf()) << "hidden from creation";
    fire.pillar->Load();
    EXPECT_EQ(loaded.count, 1);
    EXPECT_TRUE(fire.pillar->IsLoaded());
    // The same address means that the pillar works on the player's stored record itself, not on a
    // copy of it.
    EXPECT_EQ(fire.pillar->PlayerFireData(), &record);
    ASSERT_TRUE(fire.pillar->IsBusy());
    EXPECT_EQ(fire.pillar->ParentWitch()->ResourceType, ResourceType::Witch_Wolf);
    EXPECT_TRUE(fire.pillar->eventTrigger->GetNode().ActiveSelf());
    EXPECT_EQ(fire.crowd->Visitors().size(), 3u);
    ASSERT_EQ(rig.locations->LocationPillars().size(), 1u);
    EXPECT_EQ(rig.locations->LocationPillars().front(), fire.pillar);
}

TEST(PillarLoad, AnEmptyRecordLeavesThePillarEmptyWithItsLightingZoneHidden) {
    PillarTestRig rig;
    PillarTestRig::Fire& fire = rig.AddFire(5, {0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(fire.pillar->IsBusy());
    EXPECT_FALSE(fire.pillar->eventTrigger->GetNode().ActiveSelf());
    EXPECT_EQ(fire.pillar->PlayerFireData()->Level, 1) << "a new record starts at level 1";
    EXPECT_EQ(fire.pillar->ID(), 5);
    EXPECT_EQ(&rig.Record().PlayerWorld.GetFireData(5), fire.pillar->PlayerFireData());
}

TEST(PillarLoad, ReservingSaysPlacedButLeavesThePillarEmpty) {
    PillarTestRig rig;
    PillarTestRig::Fire& fire = rig.AddFire(6, {0.0f, 0.0f, 0.0f});
    Counter moved;
    HubWitchersController::WitchMovementAction.Add(&moved, &Counter::Count);
    // Only the record is written, which holds the place for a witch still to come; the pillar
    // itself turns busy when AddPrison puts her on it.
    fire.pillar->ReservePillar(ResourceType::Witch_Deer);
    EXPECT_TRUE(fire.pillar->PlayerFireData()->IsPlaced);
    EXPECT_EQ(fire.pillar->PlayerFireData()->WitchType, ResourceType::Witch_Deer);
    EXPECT_FALSE(fire.pillar->IsBusy());
    EXPECT_EQ(moved.count, 1);
}

TEST(PillarFlights, RealCoinFlightsLandAsPickupsAroundThePillar) {
    PillarTestRig rig;
    rig.scene.Instantiate([&](engine::Node& root) {
        root.CreateChild("ResourcePool").AddComponent<ResourcePoolController>().resourcesStorageSO =
            &rig.assets.resourcesStorage;
    });
    ResourcePoolController::PlayResourceMoveAction.Remove(&rig.flights, &hub_test::FlightRecorder::Record);
    // Away from the origin, so a landing spot computed without the pillar's position would miss
    // the ring of radius 4.
    PillarTestRig::Fire& fire = rig.AddFire(8, {5.0f, 0.0f, 5.0f});
    fire.pillar->AddPrison(ResourceType::Witch_Deer);
    rig.StepSeconds(3.0);
    fire.pillar->PlayBurning(true, false);
    // The frame limit turns a coin that does not land into a failed count instead of an endless
    // loop.
    for (int frame = 0; frame < 900 && rig.pickups.pickups.size() < 5; ++frame)
        rig.Step();
    ASSERT_EQ(rig.pickups.pickups.size(), 5u);
    EXPECT_EQ(rig.pickups.Total(), 25);
    for (const auto& pickup : rig.pickups.pickups)
        EXPECT_NEAR(Horizontal(pickup.position, fire.pillar->GetNode().Position()), 4.0f, 1e-3f);
    // The shared empty objects must all be free once the coins are down.
    for (const auto& object : rig.emptyObjects->Objects())
        EXPECT_FALSE(object->IsBusy);
}

}  // namespace
