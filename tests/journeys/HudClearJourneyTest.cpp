// Nothing drawn for the world covers a head-up display control while the game is played.
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "effects/HitPointController.h"
#include "effects/HitPointObject.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Screen.h"
#include "hub/DottenRectangleZone.h"
#include "journeys/HuntJourney.h"
#include "ui/HudRect.h"
#include "ui/Indicator.h"

namespace {

using HudClearJourney = HuntJourney;

// Lets the pilot play and samples the scene for markers, floating texts and price tags that lie
// over a control. Markers must stay clear of the controls, while texts and tags may pass over one
// if their text is disabled there. A probe at the end forces the overlap, in case the run never
// produced one.
TEST_F(HudClearJourney, MarkersFloatingTextsAndPriceTagsStayOffTheControls) {
    Open(true);
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    StartPilot();
    int seen = 0;
    std::vector<Indicator*> indicators;
    std::vector<HitPointObject*> floating;
    std::vector<DottenRectangleZone*> prices;
    // Runs up to 14400 steps but checks each tenth one only, which makes 1440 samples.
    for (int frame = 0; frame < 240 * 60; ++frame) {
        Step();
        if (frame % 10 != 0) continue;
        if (HudRect::All().empty()) continue;  // no control shows (a screen between places)
        // Scene and camera are fetched anew for each sample, so no reference is kept across a
        // Step.
        engine::Scene& scene = session->Scene();
        const engine::Camera* camera = engine::Camera::Main(scene);
        ASSERT_NE(camera, nullptr);
        auto onControl = [&](const glm::vec3& world) {
            const glm::vec3 p = camera->WorldToScreenPoint(world, engine::Screen::Size());
            // A point without positive depth is not in front of the camera, so its screen position
            // means nothing and it covers no control.
            return p.z > 0.0f && HudRect::Covers(glm::vec2(p));
        };
        indicators.clear();
        scene.Root().GetComponentsInChildren(indicators);
        for (const Indicator* marker : indicators) {
            if (!marker->GetNode().ActiveInHierarchy()) continue;
            ++seen;
            const engine::UIRect* rect = marker->GetNode().GetComponent<engine::UIRect>();
            ASSERT_NE(rect, nullptr);
            // Tests the centre of the marker, so its edge may still reach over a control.
            EXPECT_FALSE(HudRect::Covers(rect->ScreenRect().Center())) << "a marker on a control";
        }
        floating.clear();
        scene.Root().GetComponentsInChildren(floating);
        for (const HitPointObject* text : floating) {
            if (!text->GetNode().ActiveInHierarchy() || text->textMesh == nullptr) continue;
            ++seen;
            if (text->textMesh->Enabled()) EXPECT_FALSE(onControl(text->GetNode().Position())) << text->textMesh->text;
        }
        prices.clear();
        scene.Root().GetComponentsInChildren(prices);
        for (const DottenRectangleZone* price : prices) {
            if (price->countText == nullptr || !price->countText->GetNode().ActiveInHierarchy()) continue;
            ++seen;
            if (price->countText->Enabled()) EXPECT_FALSE(onControl(price->countText->GetNode().Position()));
        }
    }
    // Without this the test would also pass on a run in which nothing was ever shown.
    EXPECT_GT(seen, 100) << "the run showed markers, texts and prices";

    // Whether or not the run brought one there: a floating text raised where a control is drawn
    // is hidden.
    ASSERT_FALSE(HudRect::All().empty());
    engine::Scene& scene = session->Scene();
    const engine::Camera* camera = engine::Camera::Main(scene);
    ASSERT_NE(camera, nullptr);
    const glm::vec2 screen = engine::Screen::Size();
    const glm::vec2 control = HudRect::All().front()->ScreenRect().Center();
    // Maps the control's centre from pixels to the range -1 to 1: half the screen width gives 0,
    // the full width gives 1. Depth 0 picks one point on the line of sight through the control.
    const glm::vec4 ndc(control / screen * 2.0f - 1.0f, 0.0f, 1.0f);
    // Undoes projection and view to get back to world space; the division by w below completes the
    // way back from perspective.
    const glm::vec4 world =
        glm::inverse(camera->ProjectionMatrix(screen.x / screen.y) * camera->ViewMatrix()) * ndc;
    const glm::vec3 over = glm::vec3(world) / world.w;
    HitPointController::PlayHitPointStringAction.Raise(over, "FULL", engine::Color::Red(), nullptr, 1.0f);
    Step();
    int probes = 0;
    floating.clear();
    scene.Root().GetComponentsInChildren(floating);
    for (const HitPointObject* text : floating) {
        // Texts left over from the run may still be alive, so the probe is recognised by its
        // position.
        if (!text->GetNode().ActiveInHierarchy() || text->textMesh == nullptr ||
            glm::distance(text->GetNode().Position(), over) > 1e-3f)
            continue;
        ++probes;
        EXPECT_FALSE(text->textMesh->Enabled()) << "a floating text over a control";
    }
    // The loop passes when it finds no text at all, so the probe must have been met exactly once.
    EXPECT_EQ(probes, 1);
}

}  // namespace
