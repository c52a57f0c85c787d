/*
 * Runs tweens on UI components by stepping a real scene, then reads the components back. The
 * fixture puts a rect, an image and a text on one panel under a canvas, and the tests start tweens
 * through the scene's own engine. Frames moves time on in steps of a sixtieth of a second, so
 * expected values follow from frame count and duration. Completion and kill callbacks leave words
 * in a shared journal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace {

using engine::Color;
using engine::Ease;

class TweenUiTest : public ::testing::Test {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene.Step(engine::Clock::kFixedStep);
    }

    // Declared before the scene so that it is destroyed after it, as callbacks held by the scene's
    // tweens push into it.
    std::vector<std::string> journal;
    // The references below are bound from this scene in declaration order, so it has to stay above
    // them.
    engine::Scene scene;
    engine::TweenEngine& tweens = scene.Tweens();
    engine::Node& canvasNode = scene.CreateNode("canvas");
    engine::Canvas& canvas = canvasNode.AddComponent<engine::Canvas>();
    engine::Node& panel = scene.CreateNode("panel", &canvasNode);
    engine::UIRect& rect = panel.AddComponent<engine::UIRect>();
    engine::Image& image = panel.AddComponent<engine::Image>();
    engine::Text& text = panel.AddComponent<engine::Text>();
};

TEST_F(TweenUiTest, ColoursFillAndFontSizeReachTheirEnds) {
    image.color = Color::White();
    image.fillMethod = engine::Image::FillMethod::Horizontal;
    tweens.ImageColor(image, Color::Clear(), 0.3f);
    tweens.FillAmount(image, 1.5f, 0.3f).SetEase(Ease::Linear);  // beyond full: the image keeps it full
    tweens.TextColor(text, Color::Red(), 0.3f);
    tweens.FontSize(text, 48.0f, 0.3f);
    image.SetFillAmount(0.0f);
    // Nine frames are 0.15 s, half the duration: from 0 towards 1.5 the linear fill stands at
    // 0.75.
    Frames(9);
    EXPECT_NEAR(image.FillAmount(), 0.75f, 1e-3f);
    EXPECT_GT(image.color.a, 0.0f);
    Frames(10);
    EXPECT_EQ(image.color, Color::Clear());
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    EXPECT_EQ(text.color, Color::Red());
    EXPECT_FLOAT_EQ(text.fontSize, 48.0f);
}

TEST_F(TweenUiTest, SizeTweenLaysOutTheRectsInside) {
    // The loading bar grows from width 0 to 676; a child stretched across it follows.
    rect.SetSizeDelta({0.0f, 60.0f});
    engine::Node& fill = scene.CreateNode("fill", &panel);
    auto& fillRect = fill.AddComponent<engine::UIRect>();
    fillRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    fillRect.SetSizeDelta({0.0f, 0.0f});
    tweens.SizeDelta(rect, {676.0f, 60.0f}, 2.0f).SetEase(Ease::Linear).OnComplete([this] {
        journal.push_back("filled");
    });
    // Half of the 2 s gives the panel 338 of 676, and the stretched child without margins takes
    // the same width.
    Frames(60);
    EXPECT_NEAR(fillRect.Size().x, 338.0f, 0.1f);
    Frames(61);
    EXPECT_FLOAT_EQ(fillRect.Size().x, 676.0f);
    EXPECT_FLOAT_EQ(fillRect.Size().y, 60.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"filled"}));
}

TEST_F(TweenUiTest, AnchoredAxisTweensKeepTheOtherAxis) {
    rect.SetAnchoredPosition({-200.0f, 30.0f});
    tweens.AnchorPosX(rect, 45.0f, 0.5f);
    Frames(31);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(45.0f, 30.0f));
    tweens.AnchorPosY(rect, -2000.0f, 0.5f);
    Frames(31);
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(45.0f, -2000.0f));
}

TEST_F(TweenUiTest, SliderValueTweenNotifiesAndClamps) {
    auto& slider = panel.AddComponent<engine::Slider>();
    slider.SetMaxValue(10.0f);
    int changes = 0;
    slider.OnValueChangedAction.AddListener(this, [&](float) { ++changes; });
    // 0.2 s is 12 frames, so from 0 the value gains 1 a frame: ten changes up to 10, then the
    // maximum holds it.
    tweens.SliderValue(slider, 12.0f, 0.2f).SetEase(Ease::Linear);
    Frames(13);
    EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
    EXPECT_GE(changes, 10);
}

TEST_F(TweenUiTest, RectTweensStopWithTheirNodeOrTheirRect) {
    tweens.AnchorPos(rect, {0.0f, 100.0f}, 1.0f);
    tweens.Scale(panel, 0.0f, 1.0f);
    tweens.ImageColor(image, Color::Clear(), 1.0f);
    EXPECT_EQ(tweens.KillTarget(&rect), 1);  // the rect: its own tweens only
    // Made again so that killing by node finds two tweens, this one and the scale.
    tweens.AnchorPos(rect, {0.0f, 100.0f}, 1.0f);
    EXPECT_EQ(tweens.KillTarget(&panel), 2);  // the node: rect and transform, as one
    EXPECT_EQ(tweens.KillTarget(&image), 1);  // components other than the rect stand alone
}

TEST_F(TweenUiTest, DestroyedComponentDropsItsTweens) {
    tweens.ImageColor(image, Color::Clear(), 1.0f).OnKill([this] { journal.push_back("kill"); });
    tweens.SizeDelta(rect, {10.0f, 10.0f}, 1.0f);
    Frames(2);
    scene.Destroy(image);
    scene.Destroy(rect);
    // Runs past the 1 s both tweens had: neither losing the component nor the time running out may
    // call OnKill.
    Frames(70);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
