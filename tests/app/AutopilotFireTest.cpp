#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "app/PlayCounters.h"
#include "content/ContentParts.h"
#include "content/HudContent.h"
#include "hub/FireRig.h"
#include "ui/GamePanelController.h"

namespace {

using hub_test::FireRig;

// The fire rig with the joystick and the head-up display, the hero ready to walk in the hub and
// the game panel up, as after a trip home; the autopilot plays through the rig's input.
struct AutopilotAtTheFire : ::testing::Test {
    FireRig rig;
    std::optional<Autopilot> pilot;
    std::optional<PlayCounters> counters;

    void SetUp() override {
        rig.scene.Instantiate(
            [&](engine::Node& hud) {
                ContentParts::AddRect(hud, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
                HeroTemplate::BuildJoystick(hud.CreateChild("Joystick"), rig.registry);
                HudContent::Build(hud, rig.assets);
            },
            rig.canvas, "Hud");
        rig.input.SetStickAnchor(rig.registry.CurrencyJoystick);
        rig.hero->PrepareToLevel();
        UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
        rig.Step();
    }
    // The counters listen to the pillars there are when they are made; the record starts empty.
    void Start() {
        counters.emplace(nullptr, rig.assets.playerStorage, &rig.scene.Root());
        pilot.emplace(rig.scene, rig.input, rig.registry);
    }
    void TearDown() override {
        pilot.reset();
        counters.reset();
    }
    template <class Done>
    bool Play(Done done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / FireRig::kDt); ++frame) {
            if (done()) return true;
            pilot->Step();
            rig.Step();
        }
        return done();
    }
};

TEST_F(AutopilotAtTheFire, FetchesTorchesThenLightsEachLoadedPillarWithARealSwipe) {
    FireRig::Fire& first = rig.AddFire(0, {-4.0f, 0.0f, 4.0f});
    FireRig::Fire& second = rig.AddFire(1, {4.0f, 0.0f, 4.0f});
    rig.Load(first);
    rig.Load(second);
    ASSERT_EQ(rig.Torches(), 0);
    Start();

    ASSERT_TRUE(Play([&] { return first.pillar->IsBurning(); }, 40.0)) << "the first pillar is never lit";
    EXPECT_EQ(counters->TorchesTaken(), rig.Balancing().TorchMaxCount)
        << "torches fetched at the torch place";
    EXPECT_EQ(counters->BurningsLitByHero(), 1);
    EXPECT_EQ(pilot->Swipes(), 1);
    ASSERT_TRUE(Play([&] { return second.pillar->IsBurning(); }, 20.0)) << "nor the second";
    EXPECT_EQ(counters->BurningsLitByHero(), 2);
    EXPECT_EQ(counters->TorchesTaken(), rig.Balancing().TorchMaxCount) << "one fetch lights both";
    EXPECT_EQ(rig.Torches(), rig.Balancing().TorchMaxCount - 2);
    EXPECT_TRUE(Play([&] { return rig.registry.CurrencyJoystick->GetNode().ActiveSelf(); }, 5.0))
        << "back to play";
}

}  // namespace
