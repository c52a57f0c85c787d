/*
 * Checks the easing curves in two ways: straight through EaseFunction::Evaluate, which takes an
 * ease, an elapsed time, a duration and optionally overshoot and period, and through a Scene whose
 * tween engine applies an ease frame by frame. The direct tests pin end points, known values and
 * the flash family. The last two tests step a scene at the fixed step and read the value that the
 * tween's setter wrote, so they also cover how the engine passes its defaults to the curves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tween/EaseFunction.h"
#include "engine/tween/TweenEngine.h"

namespace {

using engine::Ease;
using engine::EaseFunction;

// Kept by hand: an ease added to the enum gets its end points checked once it is listed here too.
const std::vector<Ease> kAllEases = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,     Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic,  Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce,  Ease::Flash,   Ease::InFlash,  Ease::OutFlash,   Ease::InOutFlash,
};

TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease ease : kAllEases) {
        // Flash eases take a whole flash count; the default overshoot becomes one flash.
        const float overshoot = EaseFunction::IsFlash(ease) ? 1.0f : EaseFunction::kDefaultOvershoot;
        SCOPED_TRACE(static_cast<int>(ease));
        // The start is allowed a wider error than the end. A curve such as 2^(10(u - 1)), which
        // fits the InExpo key point below, is about 0.00098 at u = 0, just inside 1e-3.
        EXPECT_NEAR(EaseFunction::Evaluate(ease, 0.0f, 2.0f, overshoot), 0.0f, 1e-3f);
        EXPECT_NEAR(EaseFunction::Evaluate(ease, 2.0f, 2.0f, overshoot), 1.0f, 1e-5f);
    }
}

TEST(TweenEase, KeyPointsOfTheCurves) {
    struct Case {
        Ease ease;
        float u;
        float expected;
    };
    // The values follow from the usual formulas. OutCubic at 0.5 is 1 - 0.5^3 = 0.875, InCirc is 1
    // - sqrt(1 - 0.25) = 0.1339746, and InBounce is 1 minus the OutBounce value, 1 - 0.765625 =
    // 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        // Back dips below the start by about 10 % with the default overshoot.
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // A duration other than 1 shows that the curve depends on elapsed time over duration: u =
        // 0.25 is passed as 1 s of 4 s.
        EXPECT_NEAR(EaseFunction::Evaluate(c.ease, c.u * 4.0f, 4.0f), c.expected, 1e-4f);
    }
}

TEST(TweenEase, ElasticOvershootsAndSettles) {
    const float peak = EaseFunction::Evaluate(Ease::OutElastic, 0.1f, 1.0f);
    EXPECT_GT(peak, 1.0f);
    EXPECT_NEAR(EaseFunction::Evaluate(Ease::OutElastic, 0.9f, 1.0f), 1.0f, 0.01f);
    EXPECT_LT(EaseFunction::Evaluate(Ease::InElastic, 0.8f, 1.0f), -0.3f);
}

TEST(TweenEase, ZeroDurationIsAtTheEnd) {
    // Elapsed time over duration would be 0 / 0 here, so the result has to be a plain 1 and is
    // compared exactly.
    EXPECT_EQ(EaseFunction::Evaluate(Ease::InQuad, 0.0f, 0.0f), 1.0f);
}

TEST(TweenEase, FlashCountsWholeSwingsAndEndsOnParity) {
    // Three flashes: start → end → start → end.
    EXPECT_NEAR(EaseFunction::Evaluate(Ease::Flash, 1.0f, 3.0f, 3.0f), 1.0f, 1e-5f);
    // Three flashes over 3 s give swings of 1 s each, so 1.5 s is halfway through the second
    // swing, on the way back from 1 to 0.
    EXPECT_NEAR(EaseFunction::Evaluate(Ease::Flash, 1.5f, 3.0f, 3.0f), 0.5f, 1e-5f);
    EXPECT_NEAR(EaseFunction::Evaluate(Ease::Flash, 2.0f, 3.0f, 3.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(EaseFunction::Evaluate(Ease::Flash, 3.0f, 3.0f, 3.0f), 1.0f, 1e-5f);
    // An even count comes back to the start.
    EXPECT_NEAR(EaseFunction::Evaluate(Ease::Flash, 2.0f, 2.0f, 2.0f), 0.0f, 1e-5f);
    // The fraction of a count is dropped.
    EXPECT_NEAR(EaseFunction::Evaluate(Ease::Flash, 2.0f, 3.0f, 3.9f), 0.0f, 1e-5f);
}

TEST(TweenEase, FlashPeriodDampsOrGrowsTheSwings) {
    // Positive period: the second peak (back at the start) stays away from 0, towards the end value.
    const float damped = EaseFunction::Evaluate(Ease::Flash, 2.0f, 3.0f, 3.0f, 1.0f);
    // Without a period the same call gives 0, as the test above shows; with period 1 the swing
    // back stops at 2/3.
    EXPECT_NEAR(damped, 2.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(EaseFunction::Evaluate(Ease::Flash, 3.0f, 3.0f, 3.0f, 1.0f), 1.0f, 1e-5f);
    // Negative period: the first peak only reaches part of the way.
    const float grown = EaseFunction::Evaluate(Ease::Flash, 1.0f, 3.0f, 3.0f, -1.0f);
    // The undamped first peak is 1; with period -1 it reaches 1/3.
    EXPECT_NEAR(grown, 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(EaseFunction::Evaluate(Ease::Flash, 0.0f, 3.0f, 3.0f, -1.0f), 0.0f, 1e-5f);
}

TEST(TweenEase, FlashShapesFollowTheirQuadEases) {
    for (float u : {0.2f, 0.5f, 0.8f}) {
        // One flash is a single pass from start to end, so no swing back hides the quadratic shape
        // and the two families can be compared point by point.
        EXPECT_NEAR(EaseFunction::Evaluate(Ease::InFlash, u, 1.0f, 1.0f),
                    EaseFunction::Evaluate(Ease::InQuad, u, 1.0f), 1e-6f);
        EXPECT_NEAR(EaseFunction::Evaluate(Ease::OutFlash, u, 1.0f, 1.0f),
                    EaseFunction::Evaluate(Ease::OutQuad, u, 1.0f), 1e-6f);
        EXPECT_NEAR(EaseFunction::Evaluate(Ease::InOutFlash, u, 1.0f, 1.0f),
                    EaseFunction::Evaluate(Ease::InOutQuad, u, 1.0f), 1e-6f);
    }
}

// The game's scripted moves use Flash with the library's default parameters: a straight line.
TEST(TweenEase, FlashWithDefaultParametersTweensLinearly) {
    engine::Scene scene;
    float value = 0.0f;
    scene.Tweens().To([&] { return value; }, [&](float v) { value = v; }, 8.0f, 1.0f).SetEase(Ease::Flash);
    std::vector<float> seen;
    for (int frame = 1; frame <= 60; ++frame) {
        scene.Step(engine::Clock::kFixedStep);
        if (frame % 15 == 0) seen.push_back(value);
    }
    // The fourth sample is taken but its value is not checked: sixty added steps may round to just
    // under 1 s. The extra step below settles the end value exactly.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[0], 2.0f, 1e-3f);
    EXPECT_NEAR(seen[1], 4.0f, 1e-3f);
    EXPECT_NEAR(seen[2], 6.0f, 1e-3f);
    scene.Step(engine::Clock::kFixedStep);
    EXPECT_FLOAT_EQ(value, 8.0f);
}

TEST(TweenEase, DefaultEaseIsOutQuad) {
    engine::Scene scene;
    float value = 0.0f;
    scene.Tweens().To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    for (int frame = 0; frame < 30; ++frame)
        scene.Step(engine::Clock::kFixedStep);
    // Half of the second has passed, so OutQuad gives 1 - (1 - 0.5)^2 = 0.75, where a linear ease
    // would give 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-3f);
}

}  // namespace
