// Nothing drawn for the world covers a head-up display control while the game is played.
#include <gtest/gtest.h>

#include <vector>

#include "effects/HitPointObject.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Screen.h"
#include "hub/DottenRectangleZone.h"
#include "journeys/HuntJourney.h"
#include "ui/HudRect.h"
#include "ui/Indicator.h"

namespace {

using HudClearJourney = HuntJourney;

TEST_F(HudClearJourney, MarkersFloatingTextsAndPriceTagsStayOffTheControls) {
    Open(true);
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    StartPilot();
    int seen = 0;
    int hidden = 0;
    std::vector<Indicator*> indicators;
    std::vector<HitPointObject*> floating;
    std::vector<DottenRectangleZone*> prices;
    for (int frame = 0; frame < 240 * 60; ++frame) {
        Step();
        if (frame % 10 != 0) continue;
        if (HudRect::All().empty()) continue;  // no control shows (a screen between places)
        engine::Scene& scene = session->Scene();
        const engine::Camera* camera = engine::Camera::Main(scene);
        ASSERT_NE(camera, nullptr);
        auto onControl = [&](const glm::vec3& world) {
            const glm::vec3 p = camera->WorldToScreenPoint(world, engine::Screen::Size());
            return p.z > 0.0f && HudRect::Covers(glm::vec2(p));
        };
        indicators.clear();
        scene.Root().GetComponentsInChildren(indicators);
        for (const Indicator* marker : indicators) {
            if (!marker->GetNode().ActiveInHierarchy()) continue;
            ++seen;
            const engine::UIRect* rect = marker->GetNode().GetComponent<engine::UIRect>();
            ASSERT_NE(rect, nullptr);
            EXPECT_FALSE(HudRect::Covers(rect->ScreenRect().Center())) << "a marker on a control";
        }
        floating.clear();
        scene.Root().GetComponentsInChildren(floating);
        for (const HitPointObject* text : floating) {
            if (!text->GetNode().ActiveInHierarchy() || text->textMesh == nullptr) continue;
            ++seen;
            if (!text->textMesh->Enabled()) ++hidden;
            if (text->textMesh->Enabled()) EXPECT_FALSE(onControl(text->GetNode().Position())) << text->textMesh->text;
        }
        prices.clear();
        scene.Root().GetComponentsInChildren(prices);
        for (const DottenRectangleZone* price : prices) {
            if (price->countText == nullptr || !price->countText->GetNode().ActiveInHierarchy()) continue;
            ++seen;
            if (!price->countText->Enabled()) ++hidden;
            if (price->countText->Enabled()) EXPECT_FALSE(onControl(price->countText->GetNode().Position()));
        }
    }
    EXPECT_GT(seen, 100) << "the run showed markers, texts and prices";
    EXPECT_GT(hidden, 0) << "the run never brought a label under a control";
}

}  // namespace
