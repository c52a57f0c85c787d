/*
 * Times the loading panel shown during a change of place: its bar grows to 480, waits there while
 * witches are still loading, then fills to 512, and the game panel is requested. The fixture
 * builds the panel with its container and fill, and a listener records the simulated time of the
 * first such request. Showing the panel starts the run, and stepping the scene moves it on.
 */
#include <gtest/gtest.h>

#include "core/DependencyContainer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "ui/ChangeLocationPanel.h"
#include "ui/UIController.h"
#include "witches/WitchesController.h"

namespace {

struct ChangeLocationPanelTest : ::testing::Test {
    DependencyContainer registry;
    engine::Scene scene;
    ChangeLocationPanel* panel = nullptr;
    WitchesController* witches = nullptr;
    // Negative until the first request for the game panel; later requests do not overwrite it.
    double gameRequestedAt = -1;

    void OnPanelRequest(UIPanelType type) {
        if (type == UIPanelType::Game && gameRequestedAt < 0) gameRequestedAt = scene.Time().Time();
    }

    void SetUp() override {
        scene.Instantiate([&](engine::Node& root) {
            root.AddComponent<engine::Canvas>();
            panel = &root.AddComponent<ChangeLocationPanel>();
            panel->dependencyContainerSO = &registry;
            engine::Node& container = root.CreateChild("Container");
            panel->panelContainer = &container.AddComponent<engine::UIRect>();
            engine::Node& fill = container.CreateChild("Fill");
            panel->loadingFill = &fill.AddComponent<engine::UIRect>();
            panel->loadingFill->SetSizeDelta({0, 36});
            // Made here but not registered: a test that wants the panel to see it sets
            // registry.WitchesController before Show.
            witches = &root.CreateChild("Witches").AddComponent<WitchesController>();
        });
        UIController::ShowUIPanelAloneAction.Add(this, &ChangeLocationPanelTest::OnPanelRequest);
    }
    void TearDown() override {
        engine::HookBase::ClearAll();
        scene.DestroyAll();
        // The panel registry is static, so entries left behind would point into a destroyed scene
        // in the next test.
        UIController::InterfacePanels.clear();
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose a step.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
            scene.Step(engine::Clock::kFixedStep);
    }
};

TEST_F(ChangeLocationPanelTest, EndsAfterOnePointSixSecondsWhenNothingSpawns) {
    registry.WitchesController = witches;
    panel->Show();
    const double shownAt = scene.Time().Time();
    Run(1.0);
    EXPECT_NEAR(panel->loadingFill->SizeDelta().x, 480.0f * 1.0f, 200.0f);
    EXPECT_LT(panel->loadingFill->SizeDelta().x, 480.0f);
    Run(1.0);
    EXPECT_FLOAT_EQ(panel->loadingFill->SizeDelta().x, 512.0f);
    EXPECT_FLOAT_EQ(panel->loadingFill->SizeDelta().y, 36.0f);
    // The last stretch takes 0.3 s, as the next test measures on its own, which leaves about 1.3 s
    // for the way to 480. That is why the bar is still short of 480 after one second.
    EXPECT_NEAR(gameRequestedAt - shownAt, 1.6, 2.0 / 60.0);
}

TEST_F(ChangeLocationPanelTest, WaitsForTheWitchesThenFinishesInAnotherThreeTenths) {
    registry.WitchesController = witches;
    witches->InProgressLoading = true;
    panel->Show();
    Run(3.0);
    // Three seconds are well beyond the normal 1.6, so the bar is held at 480 by the loading flag
    // and not by its own pace.
    EXPECT_FLOAT_EQ(panel->loadingFill->SizeDelta().x, 480.0f);
    EXPECT_LT(gameRequestedAt, 0.0);
    witches->InProgressLoading = false;
    const double doneAt = scene.Time().Time();
    Run(1.0);
    EXPECT_NEAR(gameRequestedAt - doneAt, 0.3, 2.0 / 60.0);
}

// No controller is registered here, so the trip also has to end without one. Hiding comes before
// the first step, so the whole run happens with the panel hidden.
TEST_F(ChangeLocationPanelTest, HidingLetsTheTripFinish) {
    panel->Show();
    panel->Hide();
    EXPECT_FALSE(panel->IsShown());
    Run(2.0);
    EXPECT_GT(gameRequestedAt, 0.0);
}

}  // namespace
