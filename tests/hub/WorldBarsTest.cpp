/*
 * Checks two bars that stand in the world beside a camera rig: the slots of a capacity bar, the
 * showing and hiding of a progress bar, and the way both turn towards the camera. The fixture
 * places both bars at the same point, with two virtual cameras looking at it. Tests change a bar
 * or a camera and then step the scene, because slots, scaling and turning are checked after the
 * frames that follow.
 */
#include <gtest/gtest.h>

#include "camera/CameraBrain.h"
#include "camera/CineCameraController.h"
#include "camera/VirtualCamera.h"
#include "core/DependencyContainer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIRect.h"
#include "hub/CapacityBar.h"
#include "hub/CapacityBarPlace.h"
#include "hub/ProgressBar.h"
#include "hub/WorldBarFacing.h"

namespace {

constexpr engine::Color kSlotColor = engine::Color::Hex(0xFF8A2B);

// A camera rig looking at a capacity bar and a progress bar that stand off to its side.
struct WorldBarsFixture : ::testing::Test {
    DependencyContainer registry;
    engine::Scene scene;
    CapacityBar* capacity = nullptr;
    ProgressBar* progress = nullptr;
    engine::Node* progressContainer = nullptr;
    engine::Slider* slider = nullptr;
    VirtualCamera* gameCamera = nullptr;
    engine::Node* cameraNode = nullptr;

    void SetUp() override {
        scene.Instantiate([&](engine::Node& root) {
            cameraNode = &root.CreateChild("MainCamera");
            cameraNode->AddComponent<engine::Camera>().isMain = true;
            cameraNode->AddComponent<CameraBrain>();
            VirtualCamera& game = Virtual(root, "Game", {0, 12, -12});
            gameCamera = &game;
            VirtualCamera& close = Virtual(root, "Close", {-2, 3, -3});
            auto& rig = root.CreateChild("Rig").AddComponent<CineCameraController>();
            rig.dependencyContainerSO = &registry;
            rig.cameraSettings = {{CameraType::GameCamera, &game}, {CameraType::MiniGame, &close}};

            engine::Node& cage = root.CreateChild("CageBar");
            cage.SetPosition({5, 2, 0});
            engine::Node& row = cage.CreateChild("Row");
            row.AddComponent<engine::UIRect>();
            capacity = &cage.AddComponent<CapacityBar>();
            capacity->dependencyContainerSO = &registry;
            capacity->contentContainer = row.GetComponent<engine::UIRect>();
            // Stored, not run here: the bar uses it for a slot it needs to build. It captures
            // nothing, so it stays usable after SetUp has returned.
            capacity->capacityBarPlaceTemplate = [](engine::Node& slot) {
                slot.AddComponent<engine::UIRect>();
                auto& place = slot.AddComponent<CapacityBarPlace>();
                place.colorFill = kSlotColor;
                place.fillImage = &slot.AddComponent<engine::Image>();
            };

            engine::Node& pillar = root.CreateChild("PillarBar");
            pillar.SetPosition({5, 2, 0});
            // Showing and hiding act on this child, apart from the node that carries the component
            // and does the turning.
            progressContainer = &pillar.CreateChild("Container");
            slider = &progressContainer->AddComponent<engine::Slider>();
            progress = &pillar.AddComponent<ProgressBar>();
            progress->dependencyContainerSO = &registry;
            progress->container = progressContainer;
            progress->progressBarSlider = slider;
        });
        Step();
    }

    static VirtualCamera& Virtual(engine::Node& root, const char* name, glm::vec3 position) {
        engine::Node& node = root.CreateChild(name);
        node.SetPosition(position);
        // Needs the position set first, as the direction to the bars is taken from where the node
        // stands.
        node.LookAt({5, 2, 0});
        return node.AddComponent<VirtualCamera>();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(engine::Clock::kFixedStep);
    }
    int ShownSlots() const {
        int shown = 0;
        // Places() keeps slots that are hidden again, so its size can be larger than the number
        // shown: 6 against 4 after the change to Set(2, 4).
        for (const CapacityBarPlace* place : capacity->Places()) {
            if (place->GetNode().ActiveSelf()) ++shown;
        }
        return shown;
    }
};

TEST_F(WorldBarsFixture, CapacitySlotsGrowOnDemandAndColourTheTakenOnes) {
    ASSERT_EQ(capacity->Places().size(), 4u);
    EXPECT_EQ(ShownSlots(), 0);

    capacity->Set(0, 6);
    Step(20);
    ASSERT_EQ(capacity->Places().size(), 6u);
    EXPECT_EQ(ShownSlots(), 6);
    for (const CapacityBarPlace* place : capacity->Places())
        EXPECT_EQ(place->fillImage->color, engine::Color::Clear());

    capacity->Set(2, 4);
    Step(20);
    EXPECT_EQ(capacity->Places().size(), 6u);
    EXPECT_EQ(ShownSlots(), 4);
    const auto& places = capacity->Places();
    EXPECT_EQ(places[0]->fillImage->color, kSlotColor);
    EXPECT_EQ(places[1]->fillImage->color, kSlotColor);
    EXPECT_EQ(places[2]->fillImage->color, engine::Color::Clear());
    // IsBusy marks a slot that belongs to the current capacity, not one that is taken: of the four
    // shown, slots 0 and 1 are coloured, yet slot 3 is busy as well.
    EXPECT_TRUE(places[3]->IsBusy);
    EXPECT_FALSE(places[4]->IsBusy);
    EXPECT_FALSE(places[5]->GetNode().ActiveSelf());
}

TEST_F(WorldBarsFixture, ProgressBarEndsAsTheLastShowOrHideAsked) {
    progress->Show(true);
    // Five frames leave a change unfinished, 25 are enough to end one. The change that was cut
    // short must not finish later and overwrite the container's state or scale.
    Step(5);
    progress->Show(false);  // hidden while the show still runs
    Step(25);
    EXPECT_FALSE(progressContainer->ActiveSelf());
    EXPECT_NEAR(progressContainer->LocalScale().x, 0.0f, 1e-4f);

    progress->Show(true);
    Step(25);
    progress->Show(false);
    Step(5);
    progress->Show(true);  // shown while the hide still runs
    Step(25);
    EXPECT_TRUE(progressContainer->ActiveSelf());
    EXPECT_NEAR(progressContainer->LocalScale().x, 1.0f, 1e-4f);

    progress->SetValue(0.4f);
    EXPECT_FLOAT_EQ(progress->Value(), 0.4f);
}

TEST_F(WorldBarsFixture, BarsFaceTheCameraOnlyOncePreparedAndTheProgressBarTurnsFullyInCloseUps) {
    Step();
    EXPECT_EQ(capacity->GetNode().EulerAngles(), glm::vec3(0.0f)) << "no turning before Prepare";
    capacity->Prepare();
    progress->Prepare();
    Step();
    EXPECT_GT(capacity->GetNode().EulerAngles().x, 10.0f) << "pitched towards the camera";
    EXPECT_EQ(capacity->GetNode().EulerAngles().y, 0.0f);
    EXPECT_EQ(progress->GetNode().EulerAngles().y, 0.0f);

    // The close camera is 7 units across and 3 in depth from the bars, which makes a full turn of
    // about 67 degrees. The capacity bar must keep its yaw at zero all the same.
    CineCameraController::ChangeCameraAction.Raise(CameraType::MiniGame, 0.0f, nullptr);
    Step(2);
    EXPECT_EQ(capacity->GetNode().EulerAngles().y, 0.0f);
    EXPECT_GT(progress->GetNode().EulerAngles().y, 10.0f) << "yawed towards the off-centre close-up camera";
}

// Turned only when something changed, a bar still turns whenever the camera, the bar or its turn
// was changed since, even while the bar's transform had not been read in between.
TEST_F(WorldBarsFixture, AFacingBarTurnsAgainWhenItOrTheCameraMovesOrItIsTurnedFromOutside) {
    capacity->Prepare();
    Step();
    engine::Node& bar = capacity->GetNode();
    const auto expectFacing = [&](const char* after) {
        // The wanted angles come from WorldBarFacing itself, so this checks whether the bar has
        // caught up, not the formula.
        const glm::vec3 wanted = WorldBarFacing::Rotation(cameraNode->Position(), bar.Position(), true);
        // q and -q are the same rotation, hence the absolute value. A dot product of 0.99999
        // allows a difference of about half a degree.
        EXPECT_GT(std::abs(glm::dot(bar.Rotation(), engine::Node::QuatFromEuler(wanted))), 0.99999f) << after;
    };
    // Straight after it turned, before anything read its transform.
    bar.SetPosition({5, 2, 6});
    Step();
    expectFacing("moved");
    // Neither the camera nor the bar's position changes here, so the altered rotation alone has to
    // bring on the new turn.
    bar.SetEulerAngles({0, 0, 0});
    Step();
    expectFacing("turned from outside");
    gameCamera->GetNode().SetPosition({-6, 12, -12});
    Step(2);
    expectFacing("the camera moved");
}

}  // namespace
