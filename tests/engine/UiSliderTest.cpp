/*
 * Drives a slider on a bare scene node and checks how its value, range, notifications and fill
 * rectangle follow one another. The fixture subscribes before a test body runs, so reported values
 * gather in one list that the tests compare or clear. Nothing steps the scene, so an effect has to
 * show as soon as the setter returns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIRect.h"

namespace {

class UiSliderTest : public ::testing::Test {
protected:
    UiSliderTest() {
        slider.OnValueChangedAction.AddListener(this, [this](float v) { heard.push_back(v); });
    }

    // Declared ahead of the scene, so it is destroyed after the slider whose listener writes to
    // it. The references below need the scene first, since members initialise in declaration
    // order.
    std::vector<float> heard;
    engine::Scene scene;
    engine::Node& node = scene.CreateNode("slider");
    engine::Slider& slider = node.AddComponent<engine::Slider>();
};

TEST_F(UiSliderTest, ValuesStayInTheRangeAndWholeNumbersRoundHalfToEven) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    // 3.5 giving 4 and 2.5 giving 2 together tell ties-to-even from rounding half up. NaN must
    // come out as the minimum.
    const Case cases[] = {
        {0, 10, false, -5, 0},  {0, 10, false, 15, 10}, {0, 10, false, 3.25f, 3.25f}, {0, 10, true, 3.5f, 4},
        {0, 10, true, 2.5f, 2}, {0, 10, true, 2.6f, 3}, {-1, 1, false, -2, -1},       {0, 10, false, NAN, 0},
    };
    // One slider serves all rows, so each row writes every setting again, the value last.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.set << " in " << c.min << ".." << c.max << (c.whole ? " whole" : ""));
        slider.SetMinValue(c.min);
        slider.SetMaxValue(c.max);
        slider.SetWholeNumbers(c.whole);
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.Value(), c.expected);
    }
}

TEST_F(UiSliderTest, ListenersHearOnlyChanges) {
    slider.SetValue(0.5f);
    slider.SetValue(0.5f);
    slider.SetValue(2.0f);  // clamped to 1
    slider.SetValue(3.0f);  // still 1: no change
    slider.SetValueWithoutNotify(0.25f);
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
}

TEST_F(UiSliderTest, ShrinkingTheRangeMovesTheValueAndSaysSo) {
    slider.SetMaxValue(100.0f);
    slider.SetValue(80.0f);
    // Drops what the set-up reported, leaving only the 50 caused by the shrink.
    heard.clear();
    slider.SetMaxValue(50.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 50.0f);
    EXPECT_EQ(heard, (std::vector<float>{50.0f}));
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 1.0f);
    slider.SetNormalizedValue(0.5f);
    EXPECT_FLOAT_EQ(slider.Value(), 25.0f);
}

TEST_F(UiSliderTest, EmptyRangeHasNormalisedValueZero) {
    // Both ends are now 0, where a plain (value - min) / (max - min) would be 0/0.
    slider.SetMaxValue(0.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.0f);
}

TEST_F(UiSliderTest, FillRectStretchesWithTheValue) {
    engine::Node& canvasNode = scene.CreateNode("canvas");
    canvasNode.AddComponent<engine::Canvas>();
    node.SetParent(&canvasNode);
    auto& bar = node.AddComponent<engine::UIRect>();
    bar.SetSizeDelta({400, 40});
    engine::Node& fillNode = scene.CreateNode("fill", &node);
    auto& fill = fillNode.AddComponent<engine::UIRect>();
    fill.SetSizeDelta({0, 0});
    slider.fillRect = &fill;
    slider.SetMaxValue(4.0f);
    // 1 of 0..4 is a quarter: 400 * 0.25 = 100 wide, at full height.
    slider.SetValue(1.0f);
    EXPECT_FLOAT_EQ(fill.Size().x, 100.0f);
    EXPECT_FLOAT_EQ(fill.Size().y, 40.0f);
    slider.direction = engine::Slider::Direction::BottomToTop;
    // Half of the height 40 is 20, and the width must return to the full 400.
    slider.SetValue(2.0f);
    EXPECT_FLOAT_EQ(fill.Size().x, 400.0f);
    EXPECT_FLOAT_EQ(fill.Size().y, 20.0f);
}

}  // namespace
