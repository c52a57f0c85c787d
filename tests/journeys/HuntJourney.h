/*
 * Runs a complete game in a temporary data folder and plays it through pointer events, with
 * helpers to reach the game's objects. Time passes in Step, which lets the autopilot act and then
 * steps the session; RunUntil, Run, WalkTo and Tap all advance the game through it. Tests first
 * wait for Playing, then play by thumb or by pilot. ClearTheTutorial has to come before
 * TravelToTheLocation, which starts in the hub. Opening again keeps the folder, so a second
 * session finds what the first one saved.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "app/Autopilot.h"
#include "app/GameSession.h"
#include "content/GameAssets.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "hero/FixedJoystick.h"
#include "hero/HeroBackpack.h"
#include "hero/PlayerController.h"
#include "locations/Level.h"
#include "locations/LocationController.h"
#include "support/TempDir.h"
#include "ui/GamePanelController.h"
#include "ui/InLevelContainer.h"
#include "ui/LevelEndPanel.h"
#include "ui/OffScreenIndicator.h"
#include "ui/UIController.h"
#include "witches/WitchesController.h"

inline constexpr float kHuntDt = engine::Clock::kFixedStep;

// Caught witches held now, of every kind.
inline int WitchesHeld(const PlayerData& record) {
    int held = 0;
    for (const InventoryItem& item : record.PlayerInventory.InventoryItems()) {
        // Whatever is neither coin nor torch counts as a witch, so a new kind of resource is
        // counted here until it is excluded too.
        if (item.ResourceType != ResourceType::Coin && item.ResourceType != ResourceType::Torch)
            held += item.Count;
    }
    return held;
}

// A whole game from a fresh data folder. The thumb and the taps are pointer events; the autopilot,
// when asked, plays through the same events.
struct HuntJourney : ::testing::Test {
    // Declared before the session, so the folder outlives it when the fixture is destroyed.
    TempDir dir;
    std::optional<GameSession> session;
    std::optional<Autopilot> pilot;
    bool thumbDown = false;

    void SetUp() override { Open(); }
    void TearDown() override {
        // The pilot is built from the session's scene, input and registry, so it has to go first.
        pilot.reset();
        session.reset();
    }
    void Open(bool autoplay = false) {
        pilot.reset();
        session.reset();
        GameSession::Options options;
        options.dataDir = dir.String();
        options.autoplay = autoplay;
        session.emplace(options);
    }
    void StartPilot() { pilot.emplace(session->Scene(), session->Input(), Registry()); }

    GameAssets& Assets() { return session->Assets(); }
    DependencyContainer& Registry() { return Assets().dependencyContainer; }
    // Needs a loaded record, which arrives some steps after the session opens; wait for Playing
    // before calling this or Level.
    PlayerData& Record() { return *Assets().playerStorage.ConcretePlayerData; }
    PlayerLevel& Level() { return Record().PlayerWorld.PlayerLevel; }
    PlayerController& Hero() { return *session->Content().hero; }
    template <class T>
    T& Panel() {
        for (IInterfacePanel* panel : UIController::InterfacePanels) {
            if (auto* typed = dynamic_cast<T*>(panel)) return *typed;
        }
        // Throwing instead of returning null lets callers use the reference unchecked.
        throw std::logic_error("no such panel");
    }
    InLevelContainer& Counter() {
        return *Panel<GamePanelController>().GetNode().GetComponentInChildren<InLevelContainer>();
    }

    void Step() {
        if (pilot) pilot->Step();
        session->Step(kHuntDt, kHuntDt);
    }
    // Steps until `done` holds; false when `seconds` pass first.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        // At 60 steps a second, 5.0 seconds allow 300 steps. The condition is tested before each
        // step and once more after the last, so a condition with side effects, like the one in
        // WalkTo, can run 301 times.
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    void Run(double seconds) {
        RunUntil([] { return false; }, seconds);
    }
    bool Playing() { return Panel<GamePanelController>().IsShown(); }

    // The thumb pushes the joystick towards `where` on the floor until the hero is there, then lets go.
    bool WalkTo(glm::vec3 where, double seconds) {
        glm::vec2 centre(0.0f);
        float radius = 0.0f;
        const bool arrived = RunUntil(
            [&] {
                const glm::vec3 to = where - Hero().GetNode().Position();
                // Height is ignored. Stopping at 0.4 units also keeps a zero-length vector away
                // from the normalize below.
                if (glm::length(glm::vec2(to.x, to.z)) < 0.4f) return true;
                // Until the joystick has an anchor there is nothing to press, so this step passes
                // without input.
                if (!Registry().CurrencyJoystick->GetStickAnchor(centre, radius)) return false;
                if (!thumbDown) session->Input().Queue({engine::PointerPhase::Down, 0, centre});
                thumbDown = true;
                const glm::vec2 direction = glm::normalize(glm::vec2(to.x, to.z));
                // The stick is pushed to its full radius and aimed afresh each step. With the goal
                // 3 along x and 4 along z the direction is (0.6, 0.8), so a radius of 100 moves
                // the thumb (60, 80) from the centre.
                session->Input().Queue({engine::PointerPhase::Move, 0, centre + direction * radius});
                return false;
            },
            seconds);
        // The thumb is lifted after a timeout as well; the event waits in the queue for the
        // caller's next step.
        if (thumbDown) session->Input().Queue({engine::PointerPhase::Up, 0, centre});
        thumbDown = false;
        return arrived;
    }
    // A finger taps the button where it is drawn.
    void Tap(const engine::Button& button) {
        const glm::vec2 at = button.GetNode().GetComponent<engine::UIRect>()->ScreenRect().Center();
        // Pointer 1 keeps the tap apart from the thumb, which is pointer 0. Press and release go
        // into separate steps.
        session->Input().Queue({engine::PointerPhase::Down, 1, at});
        Step();
        session->Input().Queue({engine::PointerPhase::Up, 1, at});
        Step();
    }

    // From a new player to the hub with the tutorial's witches on the back.
    void ClearTheTutorial() {
        ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
        StartPilot();
        ASSERT_TRUE(RunUntil([&] { return Panel<LevelEndPanel>().IsShown(); }, 150.0))
            << "the tutorial is not cleared";
        ASSERT_TRUE(RunUntil([&] { return Playing() && Hero().CurrencyWorld() == WorldType::Hub; }, 10.0));
        // Without the pilot, the test's own thumb and taps steer from here on.
        pilot.reset();
    }

    // From the hub through the travel point into the saved hunting location.
    void TravelToTheLocation() {
        const engine::Node* travelPoint = session->Scene().Root().Find("CatchWitchersPoint");
        ASSERT_NE(travelPoint, nullptr);
        ASSERT_TRUE(WalkTo(travelPoint->Position(), 20.0)) << "the hero cannot reach the travel point";
        // No more input follows: standing at the point has to be enough to start the trip.
        const WorldType saved = Level().WorldType;
        ASSERT_TRUE(RunUntil([&] { return Playing() && Hero().CurrencyWorld() == saved; }, 10.0));
    }
};
