/*
 * Drives the hero's lighting of a pillar from stepping into its zone, through the camera swing,
 * the mini-game panel and the swipe, to the thrown torch and the return to the game view. The
 * fixture loads one pillar, and its recorders gather floating texts, panels and particles while
 * the scene runs. The tests stop the clock shortly before and after the delays named by the
 * BurningPillar and TorchThrow constants, so each change is pinned between two reads. Order
 * matters: torches are handed over before the lighting begins, and a swipe counts only once the
 * panel is up.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "hero/AnimationController.h"
#include "hero/HeroTools.h"
#include "hub/BarEventZone.h"
#include "hub/FireRig.h"
#include "hub/TorchThrow.h"

namespace {

using hub_test::FireRig;

struct Counter {
    int count = 0;
    void Count() { ++count; }
};

// One loaded pillar whose lighting spot lies north of the hero's start.
struct LightingFixture : ::testing::Test {
    FireRig rig;
    FloatingLog floating;
    hub_test::ShowLog shown;
    // Taken from the reference AddFire returns, and still read after a test has added a second
    // pillar, so that reference must survive later AddFire calls.
    FireRig::Fire* fire = nullptr;
    Counter started;

    // The counter and the recorder are hooked up before the first step, so nothing raised during
    // that step is missed.
    void SetUp() override {
        fire = &rig.AddFire(0, {0.0f, 0.0f, 0.0f});
        rig.Load(*fire);
        fire->pillar->PlayerStartedMiniGameAction.Add(&started, &Counter::Count);
        shown.Listen();
        rig.Step();
    }
    HeroTools& Tools() { return *rig.hero->AnimationController()->HeroTools(); }
    bool LightingZoneShown() { return fire->pillar->eventTrigger->GetNode().ActiveSelf(); }
    // Matches the whole text exactly and counts over the entire test, since the list is not
    // cleared between steps here.
    int CountOf(const std::string& text) {
        return static_cast<int>(std::count_if(floating.shown.begin(), floating.shown.end(),
                                              [&](const FloatingLog::Shown& s) { return s.text == text; }));
    }
};

TEST_F(LightingFixture, WithoutATorchTheHeroIsToldSoAndTheZoneStaysUsable) {
    // Standing in the zone: it fires after half a second.
    rig.hero->GetNode().SetPosition(fire->pillar->PointForMinions());
    // 0.7 s leaves 0.2 s of margin over the zone's half second.
    rig.StepSeconds(0.7);
    // An assertion that ends the test, because back() on an empty list just below would be
    // undefined.
    ASSERT_EQ(CountOf("A torch is required"), 1);
    const FloatingLog::Shown& warning = floating.shown.back();
    EXPECT_EQ(warning.color, rig.assets.gameStorage.GameParameters().ColorWarrning);
    EXPECT_EQ(warning.icon, rig.Icon(ResourceType::Torch));
    EXPECT_EQ(warning.position,
              rig.hero->GetNode().Position() + glm::vec3(0.0f, BurningPillar::kTorchNoticeHeight, 0.0f));
    // A refusal must leave the pillar as it was: not claimed by the player, open to firing and
    // with its zone showing.
    EXPECT_FALSE(fire->pillar->playerUsedMiniGame);
    EXPECT_TRUE(fire->pillar->CanFire());
    EXPECT_TRUE(LightingZoneShown());
    EXPECT_EQ(started.count, 0);

    // With a torch, stepping out and back in starts the lighting.
    rig.GiveTorches(1);
    // The two steps away let the zone see the hero leave; putting him straight back would not
    // count as a new entry.
    rig.hero->GetNode().SetPosition(fire->pillar->PointForMinions() + glm::vec3(0.0f, 0.0f, -3.0f));
    rig.Step(2);
    rig.hero->GetNode().SetPosition(fire->pillar->PointForMinions());
    rig.StepSeconds(0.7);
    EXPECT_EQ(started.count, 1);
    EXPECT_TRUE(fire->pillar->playerUsedMiniGame);
}

TEST_F(LightingFixture, TheTorchIsSpentOnlyOnceTheCameraHasSwungToThePillar) {
    // Two torches tell spending one from emptying the stock: the count must go from 2 to 1, not to
    // 0.
    rig.GiveTorches(2);
    rig.HeroLights(*fire);
    EXPECT_EQ(started.count, 1);
    EXPECT_TRUE(fire->pillar->playerUsedMiniGame);
    EXPECT_FALSE(fire->pillar->CanFire()) << "no fire staff takes it now";
    EXPECT_FALSE(LightingZoneShown());
    ASSERT_FALSE(shown.alone.empty());
    EXPECT_EQ(shown.alone.back(), UIPanelType::None);
    EXPECT_EQ(rig.registry.CameraController->CurrencyCameraType(), CameraType::MiniGame);
    EXPECT_EQ(rig.miniGameCamera->Follow, &fire->pillar->GetNode());
    EXPECT_EQ(rig.miniGameCamera->LookAt, &fire->pillar->GetNode());
    EXPECT_EQ(rig.miniGameCamera->OrthographicSize, fire->pillar->cameraZoomDefault);

    // Stops 0.05 s short of the blend's end, where both torches are still held; the 0.1 s step
    // below ends 0.05 s past it, where one is gone.
    rig.StepSeconds(BurningPillar::kCameraBlendSeconds - 0.05);
    EXPECT_EQ(rig.Torches(), 2) << "still swinging";
    EXPECT_FALSE(rig.miniGame->IsShown());
    rig.StepSeconds(0.1);
    EXPECT_EQ(rig.Torches(), 1);
    EXPECT_TRUE(rig.miniGame->IsShown());
    EXPECT_EQ(shown.alone.back(), UIPanelType::MiniGame);
    EXPECT_EQ(Tools().CurrencyToolType(), HeroToolType::Torch);
    EXPECT_LT(FireRig::Flat(rig.hero->GetNode().Position(), fire->pillar->PointForMinions()), 0.05f)
        << "the hero was carried onto the zone's centre";
}

TEST_F(LightingFixture, ASwipeThrowsTheTorchOntoThePillarAndTheBurningStartsWithTheNotice) {
    rig.GiveTorches(1);
    rig.HeroLights(*fire);
    rig.StepSeconds(0.4);
    ASSERT_TRUE(rig.miniGame->IsShown());
    // The same node is followed through the whole throw: hidden in the wind-up, active in flight,
    // hidden again on landing.
    engine::Node& torch = *rig.hero->TorchThrowObject();

    rig.SwipeUp();
    EXPECT_FALSE(rig.miniGame->IsShown());
    // Stops 0.1 s before the wind-up ends; the next 0.2 s ends 0.1 s after it, with the torch in
    // the air.
    rig.StepSeconds(BurningPillar::kThrowWindUpSeconds - 0.1);
    EXPECT_FALSE(torch.ActiveSelf()) << "the hero winds up";
    rig.StepSeconds(0.2);
    EXPECT_TRUE(torch.ActiveSelf()) << "the torch flies";
    EXPECT_EQ(Tools().CurrencyToolType(), HeroToolType::None);
    EXPECT_FALSE(fire->pillar->IsBurning());

    // A full flight time on top of the 0.1 s already flown puts the clock about 0.1 s past the
    // landing.
    rig.StepSeconds(TorchThrow::kFlightSeconds);
    EXPECT_FALSE(torch.ActiveSelf());
    EXPECT_TRUE(fire->pillar->IsBurning());
    ASSERT_EQ(shown.particles.size(), 1u);
    EXPECT_EQ(shown.particles[0].second, ParticleType::FireExplosition);
    EXPECT_LT(glm::distance(shown.particles[0].first, fire->pillar->GetNode().Position() +
                                                          glm::vec3(0.0f, TorchThrow::kAboveTarget, 0.0f)),
              0.1f)
        << "the torch explodes on the pillar";
    EXPECT_EQ(CountOf("-1"), 1) << "the torch used, over the hero";
    EXPECT_EQ(rig.miniGameCamera->OrthographicSize, fire->pillar->cameraZoomBurning);
    EXPECT_TRUE(fire->pillar->playerUsedMiniGame);

    // The claim, the tool and the camera type go back when the burning view ends, but the game
    // panel returns only after one more camera blend.
    rig.StepSeconds(BurningPillar::kBurningViewSeconds);
    EXPECT_FALSE(fire->pillar->playerUsedMiniGame);
    EXPECT_EQ(Tools().CurrencyToolType(), HeroToolType::Weapon);
    EXPECT_EQ(rig.registry.CameraController->CurrencyCameraType(), CameraType::GameCamera);
    EXPECT_NE(shown.alone.back(), UIPanelType::Game) << "the game panel waits for the camera";
    rig.StepSeconds(BurningPillar::kCameraBlendSeconds + 0.05);
    EXPECT_EQ(shown.alone.back(), UIPanelType::Game);
    EXPECT_EQ(rig.Torches(), 0);
}

TEST_F(LightingFixture, OnlyThePillarTheHeroIsLightingTakesTheSwipe) {
    // The fixture's pillar stays loaded and idle beside this one, so a swipe heard by every pillar
    // would set it alight too.
    FireRig::Fire& other = rig.AddFire(1, {8.0f, 0.0f, 0.0f});
    rig.Load(other);
    rig.GiveTorches(1);
    rig.HeroLights(other);
    rig.StepSeconds(0.4);
    rig.SwipeUp();
    rig.StepSeconds(3.0);
    EXPECT_TRUE(other.pillar->IsBurning());
    EXPECT_FALSE(fire->pillar->IsBurning());
    EXPECT_TRUE(fire->pillar->CanFire());
}

TEST_F(LightingFixture, ASwipeThatIsTooShortLeavesThePanelUpAndTheTorchUnthrown) {
    rig.GiveTorches(1);
    rig.HeroLights(*fire);
    rig.StepSeconds(0.4);
    // Pointer positions are in screen pixels, so canvas units are multiplied by the scale factor.
    // The drag is 790 - 600 = 190 canvas units; at a scale of 0.5 it runs from 300 to 395 pixels.
    const float scale = rig.canvas->GetComponent<engine::Canvas>()->ScaleFactor();
    rig.input.Queue({engine::PointerPhase::Down, 0, glm::vec2(540.0f, 600.0f) * scale});
    rig.input.Queue({engine::PointerPhase::Up, 0, glm::vec2(540.0f, 790.0f) * scale});
    // The same 3 s are enough for a full throw in the test above, so a pillar that is still dark
    // means no throw began.
    rig.StepSeconds(3.0);
    EXPECT_TRUE(rig.miniGame->IsShown());
    EXPECT_FALSE(fire->pillar->IsBurning());
    EXPECT_TRUE(fire->pillar->playerUsedMiniGame);
}

}  // namespace
