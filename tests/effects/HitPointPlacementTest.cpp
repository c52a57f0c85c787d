// Where floating numbers show in the built game: a damage number starts on the witch it speaks of,
// as the player's camera shows her, and floating texts are drawn over the models and badges.
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "camera/CineCameraController.h"
#include "content/EffectsContent.h"
#include "effects/HitPointController.h"
#include "effects/HitPointObject.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Screen.h"
#include "journeys/HuntJourney.h"
#include "witches/PlayerStats.h"
#include "witches/Witch.h"

namespace {

struct HitPointPlacement : HuntJourney {
    HitPointObject* Shown() {
        for (HitPointObject* h :
             session->Scene().Root().GetComponentInChildren<HitPointController>()->HitPointObjects()) {
            if (h->IsBusy()) return h;
        }
        return nullptr;
    }
};

TEST_F(HitPointPlacement, ADamageNumberStartsOnTheWitchItHit) {
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    const std::vector<Witch*> witches = Registry().WitchesController->AliveWitches();
    ASSERT_FALSE(witches.empty());
    Witch& witch = *witches.front();
    const engine::Node* bar = witch.GetNode().Find("HealthBar");
    ASSERT_NE(bar, nullptr);
    witch.PlayerStats()->Damage(1);
    const HitPointObject* number = Shown();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->textMesh->text, "-1");

    const engine::Camera* camera = Registry().CameraController->CurrencyCamera();
    ASSERT_NE(camera, nullptr);
    const glm::vec2 screen = engine::Screen::Size();
    const glm::vec3 feet = camera->WorldToScreenPoint(witch.GetNode().Position(), screen);
    const glm::vec3 top = camera->WorldToScreenPoint(bar->Position(), screen);
    const glm::vec3 at = camera->WorldToScreenPoint(number->GetNode().Position(), screen);
    // Between her feet and the health bar over her head, and no further aside than half her height.
    EXPECT_GT(at.y, feet.y);
    EXPECT_LT(at.y, top.y);
    EXPECT_LE(std::abs(at.x - feet.x), 0.5f * (top.y - feet.y));
}

// In the frame's world geometry a floating number comes after every other world canvas (a witch's
// badge and health bar, the floor zones) and is drawn without the depth test: nothing hides it.
TEST_F(HitPointPlacement, FloatingTextsAreDrawnOverModelsAndBadges) {
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    engine::RenderQueue queue;
    queue.Build(session->Scene(), engine::Screen::Size());
    const std::size_t before = queue.World().Ranges().size();
    ASSERT_GT(before, 0u);
    const Witch& witch = *Registry().WitchesController->AliveWitches().front();
    HitPointController::PlayHitPointStringAction.Raise(witch.GetNode().Position(), "FULL",
                                                       engine::Color::Red(), nullptr, 1.0f);
    queue.Build(session->Scene(), engine::Screen::Size());
    const auto& ranges = queue.World().Ranges();
    ASSERT_GT(ranges.size(), before);
    EXPECT_TRUE(ranges.front().depthTest) << "the world's own geometry still hides what is behind it";
    EXPECT_FALSE(ranges.back().depthTest) << "the floating text, drawn last";
    int undepthed = 0;
    for (const auto& range : ranges)
        undepthed += range.depthTest ? 0 : 1;
    EXPECT_EQ(undepthed, 1) << "one run: the text after everything else";
}

}  // namespace
