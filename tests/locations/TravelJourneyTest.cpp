#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "app/Autopilot.h"
#include "app/GameSession.h"
#include "content/GameAssets.h"
#include "content/LevelContent.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "hero/FixedJoystick.h"
#include "hero/PlayerController.h"
#include "locations/Level.h"
#include "locations/LocationController.h"
#include "support/TempDir.h"
#include "ui/GamePanelController.h"
#include "ui/LevelEndPanel.h"
#include "ui/UIController.h"
#include "witches/WitchesController.h"

namespace {

constexpr float kDt = engine::Clock::kFixedStep;

// A whole game from a fresh data folder, played through pointer events only.
struct TravelJourney : ::testing::Test {
    TempDir dir;
    std::optional<GameSession> session;
    std::optional<Autopilot> pilot;

    void SetUp() override { session.emplace(GameSession::Options{dir.String()}); }
    void TearDown() override {
        pilot.reset();
        session.reset();
    }

    DependencyContainer& Registry() { return session->Assets().dependencyContainer; }
    PlayerLevel& Saved() {
        return session->Assets().playerStorage.ConcretePlayerData->PlayerWorld.PlayerLevel;
    }
    PlayerController& Hero() { return *session->Content().hero; }
    const Level* Copy() { return Registry().LocationController->CurrencyLevel(); }
    template <class T>
    T& Panel() {
        for (IInterfacePanel* panel : UIController::InterfacePanels) {
            if (auto* typed = dynamic_cast<T*>(panel)) return *typed;
        }
        throw std::logic_error("no such panel");
    }
    bool Playing() { return Panel<GamePanelController>().IsShown(); }

    void Step() {
        if (pilot) pilot->Step();
        session->Step(kDt, kDt);
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // The thumb steers towards `where` until the hero is there, then lets go.
    bool WalkTo(glm::vec3 where, double seconds) {
        glm::vec2 centre(0.0f);
        float radius = 0.0f;
        bool down = false;
        const bool arrived = RunUntil(
            [&] {
                const glm::vec3 to = where - Hero().GetNode().Position();
                if (glm::length(glm::vec2(to.x, to.z)) < 0.4f) return true;
                if (!Registry().CurrencyJoystick->GetStickAnchor(centre, radius)) return false;
                if (!down) session->Input().Queue({engine::PointerPhase::Down, 0, centre});
                down = true;
                session->Input().Queue(
                    {engine::PointerPhase::Move, 0, centre + glm::normalize(glm::vec2(to.x, to.z)) * radius});
                return false;
            },
            seconds);
        if (down) session->Input().Queue({engine::PointerPhase::Up, 0, centre});
        return arrived;
    }
    void Tap(const engine::Button& button) {
        const glm::vec2 at = button.GetNode().GetComponent<engine::UIRect>()->ScreenRect().Center();
        session->Input().Queue({engine::PointerPhase::Down, 1, at});
        Step();
        session->Input().Queue({engine::PointerPhase::Up, 1, at});
        Step();
    }
    bool TravelFromTheHub() {
        return WalkTo(LevelContent::kTravelPointPosition, 8.0) &&
               RunUntil([&] { return Playing() && Hero().CurrencyWorld() != WorldType::Hub; }, 5.0);
    }
};

TEST_F(TravelJourney, AfterTheTutorialTheTravelPointLeadsToLevelOneAndBackWithoutRespawning) {
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    const Level* tutorial = Copy();
    ASSERT_EQ(tutorial->WorldType, WorldType::Tutorial);
    pilot.emplace(session->Scene(), session->Input(), Registry());
    ASSERT_TRUE(RunUntil([&] { return Panel<LevelEndPanel>().IsShown(); }, 150.0))
        << "the tutorial is cleared";
    ASSERT_TRUE(RunUntil([&] { return Playing() && Hero().CurrencyWorld() == WorldType::Hub; }, 10.0));
    pilot.reset();
    EXPECT_EQ(Saved().WorldType, WorldType::Level_01);
    EXPECT_EQ(Copy(), tutorial) << "the cleared copy waits for the next trip";

    ASSERT_TRUE(TravelFromTheHub());
    const Level* levelOne = Copy();
    ASSERT_NE(levelOne, nullptr);
    EXPECT_EQ(levelOne->WorldType, WorldType::Level_01);
    EXPECT_EQ(Hero().CurrencyWorld(), WorldType::Level_01);
    EXPECT_LT(glm::distance(Hero().GetNode().Position(), levelOne->SpawnPoint->Position()), 0.5f);
    EXPECT_EQ(Registry().LocationController->container->ChildCount(), 1u);
    const int witches = Saved().RemainingWitches;
    EXPECT_GT(witches, 3);
    EXPECT_EQ(Registry().WitchesController->Count(), witches);
    EXPECT_FALSE(Registry().WitchesController->InProgressLoading);

    // Home and back again: the same copy and the same witches.
    GamePanelController& hud = Panel<GamePanelController>();
    ASSERT_TRUE(RunUntil([&] { return hud.btHome->interactable; }, 2.0));
    Tap(*hud.btHome);
    ASSERT_TRUE(RunUntil([&] { return Playing() && Hero().CurrencyWorld() == WorldType::Hub; }, 5.0));
    ASSERT_TRUE(TravelFromTheHub());
    EXPECT_EQ(Copy(), levelOne);
    EXPECT_EQ(Registry().WitchesController->Count(), witches);
}

}  // namespace
