/*
 * Drives the pool of hit texts in a small scene, from the static events that request one down to
 * the pooled object that shows it. The tests raise an event and inspect the pool at once, then
 * step fixed frames where a show has to run out. Copies are taken in pool order, so a test can
 * tell which one serves its request. The events are static and outlive the scene, which is why the
 * listeners are cleared after each test.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "camera/CameraBrain.h"
#include "camera/CineCameraController.h"
#include "content/EffectsContent.h"
#include "content/ResourceIcons.h"
#include "core/DependencyContainer.h"
#include "effects/HitPointController.h"
#include "effects/HitPointObject.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace {

struct HitPointControllerTest : ::testing::Test {
    engine::Scene scene;
    DependencyContainer registry;
    HitPointController* controller = nullptr;
    engine::Node* cameraNode = nullptr;

    void SetUp() override {
        scene.Instantiate([&](engine::Node& root) {
            cameraNode = &root.CreateChild("Camera");
            cameraNode->SetPosition({0.0f, 12.0f, -10.0f});
            cameraNode->AddComponent<engine::Camera>().isMain = true;
            cameraNode->AddComponent<CameraBrain>();
            root.CreateChild("Rig").AddComponent<CineCameraController>().dependencyContainerSO = &registry;
            controller = &root.CreateChild("HitPoints").AddComponent<HitPointController>();
            controller->dependencyContainerSO = &registry;
            // Has to be set inside the callback: the pool is already full when Instantiate
            // returns, as the first test shows without stepping a frame.
            controller->hitPointTemplate = &EffectsContent::HitPoint;
        });
    }
    void TearDown() override {
        // Emptied here rather than by the scene's destructor: the registry is declared after the
        // scene and so dies first, while components still hold its address.
        scene.DestroyAll();
        HitPointController::PlayHitPointAction.Clear();
        HitPointController::PlayHitPointStringAction.Clear();
    }
    // A step lasts 1/60 s, so 60 frames make one second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(engine::Clock::kFixedStep);
    }
    // Counts a copy only when it is both busy and active, so one that is claimed but hidden does
    // not pass as shown.
    int Shown() const {
        int n = 0;
        for (auto* h : controller->HitPointObjects())
            n += h->IsBusy() && h->GetNode().ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(HitPointControllerTest, MakesAParkedPoolWhenCreated) {
    ASSERT_EQ(controller->HitPointObjects().size(), 15u);
    for (auto* h : controller->HitPointObjects()) {
        EXPECT_FALSE(h->IsBusy());
        EXPECT_FALSE(h->GetNode().ActiveSelf());
    }
}

TEST_F(HitPointControllerTest, CountsAndTextsShowAsAsked) {
    struct Case {
        int count;
        const char* text;
        const char* shown;
    };
    // A null text selects the count event. Positive counts gain a plus sign, while zero and
    // negative ones stay as they are. An empty string is still a text and must show as empty, not
    // as "0".
    const std::vector<Case> cases = {{5, nullptr, "+5"},     {0, nullptr, "0"},           {-1, nullptr, "-1"},
                                     {150, nullptr, "+150"}, {0, "NO MONEY", "NO MONEY"}, {0, "", ""}};
    const engine::Color gold = engine::Color::Hex(0xFFC83D);
    // No frame passes between the cases, so earlier copies stay busy and case i lands in pool slot
    // i.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 at(1.0f, 2.0f + i, 3.0f);
        if (cases[i].text == nullptr) {
            HitPointController::PlayHitPointAction.Raise(at, cases[i].count, gold, nullptr, 1.5f);
        } else {
            HitPointController::PlayHitPointStringAction.Raise(at, cases[i].text, gold, nullptr, 1.5f);
        }
        HitPointObject& shown = *controller->HitPointObjects()[i];
        EXPECT_TRUE(shown.IsBusy());
        EXPECT_TRUE(shown.GetNode().ActiveSelf());
        EXPECT_EQ(shown.textMesh->text, cases[i].shown);
        EXPECT_EQ(shown.textMesh->color.r, gold.r);
        EXPECT_FLOAT_EQ(shown.GetNode().Position().y, at.y);
        // The requested scale goes to the content container, so it is read there and not on the
        // copy's own node.
        EXPECT_FLOAT_EQ(shown.ContentContainer->GetNode().LocalScale().x, 1.5f);
    }
}

TEST_F(HitPointControllerTest, TheIconShowsOnlyWhenGiven) {
    const engine::Sprite& coin = ResourceIcons::Icon(ResourceType::Coin);
    HitPointController::PlayHitPointAction.Raise({0, 0, 0}, 5, engine::Color::White(), &coin, 1.0f);
    HitPointController::PlayHitPointAction.Raise({0, 0, 0}, 5, engine::Color::White(), nullptr, 1.0f);
    const auto& pool = controller->HitPointObjects();
    EXPECT_TRUE(pool[0]->iconHit->Enabled());
    // The image refers to its sprite by name, so the names are compared and not the addresses.
    EXPECT_EQ(pool[0]->iconHit->sprite, coin.Name());
    EXPECT_FALSE(pool[1]->iconHit->Enabled());
    // A reused copy loses the icon of its last show.
    Frames(150);
    // The 150 frames make 2.5 s, just over a show's life, so slot 0 is free again and is the first
    // to be reused.
    HitPointController::PlayHitPointStringAction.Raise({0, 0, 0}, "MAX", engine::Color::White(), nullptr,
                                                       1.0f);
    EXPECT_FALSE(pool[0]->iconHit->Enabled());
}

TEST_F(HitPointControllerTest, LivesForTwoPointFourSecondsOfGameTime) {
    HitPointController::PlayHitPointAction.Raise({0, 0, 0}, 1, engine::Color::White(), nullptr, 1.0f);
    // The two checks close in on the end from both sides: 143 frames still show the text, and
    // frame 144 frees it.
    Frames(143);  // 2.383 s
    EXPECT_EQ(Shown(), 1);
    Frames(1);  // 2.4 s
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(controller->HitPointObjects()[0]->IsBusy());
}

TEST_F(HitPointControllerTest, MoreThanFifteenAtOnceGrowThePoolForGood) {
    // All requests fall into the same frame, so no copy is freed in between and the sixteenth
    // finds none.
    for (int i = 0; i < 16; ++i) {
        HitPointController::PlayHitPointAction.Raise({0, 0, 0}, i, engine::Color::White(), nullptr, 1.0f);
    }
    EXPECT_EQ(controller->HitPointObjects().size(), 16u);
    EXPECT_EQ(Shown(), 16);
    Frames(150);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(controller->HitPointObjects().size(), 16u);
}

TEST_F(HitPointControllerTest, TurnsTowardsTheMainCamera) {
    const glm::vec3 at(4.0f, 1.0f, 2.0f);
    HitPointController::PlayHitPointAction.Raise(at, 3, engine::Color::White(), nullptr, 1.0f);
    const engine::Node& node = controller->HitPointObjects()[0]->GetNode();
    const glm::vec3 toCamera = glm::normalize(cameraNode->Position() - at);
    // The camera is 11 units higher than the text, so a turn about the vertical axis alone would
    // fail. The limit allows an error of about 2.5 degrees, and no frame is stepped, so the facing
    // must be right from the start.
    EXPECT_GT(glm::dot(node.Forward(), toCamera), 0.999f);
}

TEST_F(HitPointControllerTest, ListensOnlyWhileEnabled) {
    controller->SetEnabled(false);
    HitPointController::PlayHitPointAction.Raise({0, 0, 0}, 3, engine::Color::White(), nullptr, 1.0f);
    EXPECT_EQ(Shown(), 0);
    // The request made while disabled is lost and not kept for later: only the one after this line
    // shows.
    controller->SetEnabled(true);
    HitPointController::PlayHitPointStringAction.Raise({0, 0, 0}, "FULL", engine::Color::White(), nullptr,
                                                       1.0f);
    EXPECT_EQ(Shown(), 1);
}

}  // namespace
