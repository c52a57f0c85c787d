/*
 * Checks how rects get their place and size: from the screen through the canvas scale, then
 * through anchors, pivot, position and size delta down the node tree. AddRect builds one rect
 * under a given parent, and the tests compare it in canvas units, screen pixels or world units.
 * The screen size is global state, so a test that changes it has to refresh the canvas or step the
 * scene before reading sizes, and the fixture sets it back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIRect.h"

namespace {

using engine::Rect;
using glm::vec2;

class UiRectTest : public ::testing::Test {
protected:
    // The screen size outlives the fixture. Tests that set none expect numbers for 1080 x 1920, so
    // leaving another size behind would make results depend on the order of the tests.
    ~UiRectTest() override { engine::Screen::SetSize(1080, 1920); }

    // The position is the offset of the pivot from the anchor point, and the size is added to the
    // span between the anchors. With anchors spanning 1080 and a width of -80 the rect is 1000
    // wide.
    engine::UIRect& AddRect(engine::Node& parent, vec2 anchorMin, vec2 anchorMax, vec2 pivot, vec2 position,
                            vec2 size) {
        engine::Node& node = scene.CreateNode("rect", &parent);
        auto& rect = node.AddComponent<engine::UIRect>();
        rect.Set(anchorMin, anchorMax, pivot, position, size);
        return rect;
    }
    static void ExpectRect(const Rect& actual, const Rect& expected) {
        EXPECT_NEAR(actual.min.x, expected.min.x, 1e-2f);
        EXPECT_NEAR(actual.min.y, expected.min.y, 1e-2f);
        EXPECT_NEAR(actual.size.x, expected.size.x, 1e-2f);
        EXPECT_NEAR(actual.size.y, expected.size.y, 1e-2f);
    }

    engine::Scene scene;
    engine::Node& canvasNode = scene.CreateNode("canvas");
    engine::Canvas& canvas = canvasNode.AddComponent<engine::Canvas>();
};

TEST_F(UiRectTest, CanvasScalesTheReferenceResolutionToTheScreen) {
    using Mode = engine::Canvas::ScaleMode;
    struct Case {
        int width;
        int height;
        Mode mode;
        float match;
        float scale;
    };
    // The scale is measured against 1080 x 1920. ShorterSide divides the shorter screen side by
    // 1080. The other mode goes from width / 1080 at match 0 to height / 1920 at match 1: 2400 /
    // 1920 = 1.25. At 0.5 the two ratios 1.7778 and 0.5625 give 1.0, their geometric mean; a plain
    // average would give about 1.17.
    const Case cases[] = {
        {1080, 1920, Mode::ShorterSide, 0.0f, 1.0f},
        {540, 960, Mode::ShorterSide, 0.0f, 0.5f},
        {1080, 2400, Mode::ShorterSide, 0.0f, 1.0f},
        // Landscape: the shorter side is the height, so the HUD keeps its size.
        {960, 540, Mode::ShorterSide, 0.0f, 0.5f},
        {1920, 1080, Mode::ShorterSide, 0.0f, 1.0f},
        {1080, 1920, Mode::MatchWidthOrHeight, 0.0f, 1.0f},
        {540, 960, Mode::MatchWidthOrHeight, 0.0f, 0.5f},
        {1440, 2560, Mode::MatchWidthOrHeight, 0.0f, 1.3333333f},
        {1080, 2400, Mode::MatchWidthOrHeight, 0.0f, 1.0f},
        {1080, 2400, Mode::MatchWidthOrHeight, 1.0f, 1.25f},
        {1920, 1080, Mode::MatchWidthOrHeight, 0.0f, 1.7777778f},
        {1920, 1080, Mode::MatchWidthOrHeight, 1.0f, 0.5625f},
        {1920, 1080, Mode::MatchWidthOrHeight, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " mode " << static_cast<int>(c.mode)
                                        << " match " << c.match);
        engine::Screen::SetSize(c.width, c.height);
        canvas.scaleMode = c.mode;
        canvas.matchWidthOrHeight = c.match;
        canvas.Refresh();
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f);
        // The canvas covers the whole screen whatever the scale: at 1080 x 2400 and scale 1.25 it
        // is 864 x 1920 units.
        EXPECT_NEAR(canvas.Size().x * canvas.ScaleFactor(), static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(canvas.Size().y * canvas.ScaleFactor(), static_cast<float>(c.height), 1e-2f);
    }
}

TEST_F(UiRectTest, AnchorsPivotAndPositionPlaceRectsOnScreen) {
    struct Case {
        const char* name;
        vec2 anchorMin, anchorMax, pivot, position, size;
        Rect expectedCanvas;  // canvas units from the bottom-left corner of the 1080 x 1920 canvas
    };
    // Take "top left": the anchor is (0, 1920), the position moves the pivot to (20, 1890), and as
    // the pivot is the top left corner the rect reaches down to y 1790.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {{490, 910}, {100, 100}}},
        {"top left", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {{20, 1790}, {200, 100}}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-80, 60}, {{40, 40}, {1000, 60}}},
        {"full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {{20, 20}, {1040, 1880}}},
        {"top right pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 80}, {{1020, 1830}, {50, 80}}},
    };
    for (const int width : {1080, 540}) {
        // Multiplying before dividing keeps the integer result exact: 1920 and 960. Both sizes
        // give the same 1080 x 1920 canvas, so one table of expected rects serves both and only
        // the screen rects change with the scale.
        engine::Screen::SetSize(width, width * 16 / 9);
        canvas.Refresh();
        const float scale = canvas.ScaleFactor();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " on " << width);
            // Rects from earlier cases stay under the canvas; siblings have no influence on each
            // other's place.
            const auto& rect = AddRect(canvasNode, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
            ExpectRect(rect.CanvasRect(), c.expectedCanvas);
            ExpectRect(rect.ScreenRect(), {c.expectedCanvas.min * scale, c.expectedCanvas.size * scale});
        }
    }
}

TEST_F(UiRectTest, ScreenChangeMovesStretchedAndAnchoredRects) {
    auto& bar = AddRect(canvasNode, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200});
    auto& child = AddRect(bar.GetNode(), {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 50});
    // The bar covers y 1720..1920. The child hangs on its lower right corner: x 1080 - 10 - 50 =
    // 1020, y 1720 + 10 = 1730.
    ExpectRect(child.CanvasRect(), {{1020, 1730}, {50, 50}});
    // A taller phone: the canvas keeps its width and gains height, the bar stays at the top.
    engine::Screen::SetSize(1080, 2400);
    // The step makes the canvas take up the new screen size; nothing calls Refresh here.
    scene.Step(engine::Clock::kFixedStep);
    ExpectRect(bar.CanvasRect(), {{0, 2200}, {1080, 200}});
    ExpectRect(child.CanvasRect(), {{1020, 2210}, {50, 50}});
    // Only the resulting place moved; the position that was set stays as given.
    EXPECT_EQ(child.AnchoredPosition(), vec2(-10, 10));
}

TEST_F(UiRectTest, ParentSizeAndPivotChangesCarryToChildren) {
    auto& parent = AddRect(canvasNode, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto& fill = AddRect(parent.GetNode(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    parent.SetSizeDelta({600, 200});
    EXPECT_EQ(fill.Size(), vec2(580, 180));
    // The parent now spans x 240..840 and y 860..1060 around the canvas centre, and the child
    // keeps a margin of 10 on each side.
    ExpectRect(fill.CanvasRect(), {{250, 870}, {580, 180}});
    parent.SetPivot({0, 0});  // the pivot stays at the anchored point; the rect moves
    // The lower left corner now sits on the anchored point (540, 960), where the centre was
    // before.
    ExpectRect(parent.CanvasRect(), {{540, 960}, {600, 200}});
    ExpectRect(fill.CanvasRect(), {{550, 970}, {580, 180}});
}

TEST_F(UiRectTest, ContainsScreenPointFollowsTheDrawnRect) {
    auto& rect = AddRect(canvasNode, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
    EXPECT_TRUE(rect.ContainsScreenPoint({100, 100}));  // edges count
    EXPECT_TRUE(rect.ContainsScreenPoint({300, 200}));
    EXPECT_FALSE(rect.ContainsScreenPoint({301, 150}));
    EXPECT_FALSE(rect.ContainsScreenPoint({150, 99}));
    // Scaled about its pivot, as drawn.
    rect.GetNode().SetLocalScale({0.5f, 0.5f, 1.0f});
    // At half size the rect covers x 100..200 and y 100..150, since its pivot at (100, 100) stays
    // in place.
    EXPECT_TRUE(rect.ContainsScreenPoint({199, 149}));
    EXPECT_FALSE(rect.ContainsScreenPoint({250, 150}));
    // Turned a quarter about the screen normal around its pivot: it now covers x 0..100, y 100..300.
    rect.GetNode().SetLocalScale({1, 1, 1});
    rect.GetNode().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    EXPECT_TRUE(rect.ContainsScreenPoint({50, 250}));
    EXPECT_FALSE(rect.ContainsScreenPoint({250, 150}));
    // A rect scaled to nothing is hit nowhere.
    rect.GetNode().SetLocalRotation(glm::quat(1, 0, 0, 0));
    rect.GetNode().SetLocalScale({0, 0, 0});
    // Even the pivot point misses. A scale of 0 cannot be inverted, so there is no way to map a
    // point back into the rect.
    EXPECT_FALSE(rect.ContainsScreenPoint({100, 100}));
}

TEST_F(UiRectTest, WorldSpaceCanvasIsPlacedByItsNodeAndTakesNoPointers) {
    engine::Node& worldNode = scene.CreateNode("bar canvas");
    auto& world = worldNode.AddComponent<engine::Canvas>();
    world.renderMode = engine::Canvas::RenderMode::WorldSpace;
    // In world space this is the size of the canvas itself, 200 x 40 units centred on the node;
    // the screen plays no part and the scale factor stays 1.
    world.referenceResolution = {200, 40};
    worldNode.SetPosition({5, 2, 0});
    world.Refresh();
    EXPECT_FLOAT_EQ(world.ScaleFactor(), 1.0f);
    auto& rect = AddRect(worldNode, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    const auto corners = rect.WorldCorners();
    // The left edge lies half the width from the node, the top edge half the height above it.
    EXPECT_NEAR(corners[0].x, 5.0f - 100.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 2.0f + 20.0f, 1e-3f);
    // The point has the same numbers as the centre of the canvas, yet a world space canvas is not
    // tested against screen points.
    EXPECT_FALSE(rect.ContainsScreenPoint({5, 2}));
    EXPECT_EQ(rect.GetCanvas(), &world);
}

TEST_F(UiRectTest, NestedCanvasIsPartOfItsParentCanvas) {
    auto& holder = AddRect(canvasNode, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 100});
    auto& nested = holder.GetNode().AddComponent<engine::Canvas>();
    EXPECT_FALSE(nested.IsRootCanvas());
    auto& inner = AddRect(holder.GetNode(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The nested canvas shares the holder's node, so the inner rect fills the holder and not the
    // screen. Its rect is still measured from the outer canvas's corner, although GetCanvas
    // returns the nearest canvas.
    ExpectRect(inner.CanvasRect(), {{10, 10}, {100, 100}});
    EXPECT_EQ(inner.GetCanvas(), &nested);
}

TEST_F(UiRectTest, SizesFollowTheTreeWhenNodesMoveOrGainRectsAndCanvases) {
    auto& small = AddRect(canvasNode, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50});
    auto& large = AddRect(canvasNode, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 300});
    auto& fill = AddRect(small.GetNode(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    EXPECT_EQ(fill.Size(), vec2(100, 50));
    // Only the parent changes here; the stretched size has to follow without any call on the rect.
    fill.GetNode().SetParent(&large.GetNode());
    EXPECT_EQ(fill.Size(), vec2(400, 300));
    // A plain node in between has no rect: the fill spans nothing until that node gets one.
    engine::Node& holder = scene.CreateNode("holder", &large.GetNode());
    fill.GetNode().SetParent(&holder);
    EXPECT_EQ(fill.Size(), vec2(0, 0));
    holder.AddComponent<engine::UIRect>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100});
    // The new rect takes 100 off the large one's 400 x 300, and the fill below it spans that
    // again.
    EXPECT_EQ(fill.Size(), vec2(300, 200));
    // Moved under a screen canvas of its own, the holder spans that canvas; under the first one again,
    // it is part of it.
    engine::Node& other = scene.CreateNode("other canvas");
    auto& otherCanvas = other.AddComponent<engine::Canvas>();
    engine::Screen::SetSize(540, 960);
    otherCanvas.Refresh();
    holder.SetParent(&other);
    // The smaller screen halves the scale, not the canvas: it is still 1080 x 1920 units, less the
    // holder's 100.
    EXPECT_EQ(fill.Size(), vec2(980, 1820));
    EXPECT_TRUE(otherCanvas.IsRootCanvas());
    other.SetParent(&large.GetNode());
    EXPECT_FALSE(otherCanvas.IsRootCanvas());
    // The size is not held at zero: a span of 0 with a size delta of -100 gives -100, and the fill
    // takes that over.
    EXPECT_EQ(fill.Size(), vec2(-100, -100));  // a nested canvas has no rect: only the margins are left
}

}  // namespace
