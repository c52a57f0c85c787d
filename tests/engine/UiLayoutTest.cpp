/*
 * Checks where a layout group places and sizes its children, using rectangles in canvas space with
 * y pointing up. The fixture builds a canvas holding one list with a group on it, and the tests
 * add items to that list. Some call the group's rebuild directly to test the arithmetic; others
 * only step the scene, to test that a frame picks up changes without being asked. Expected
 * rectangles are given as lower-left corner and size.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIRect.h"

namespace {

using engine::Rect;
using glm::vec2;

class UiLayoutTest : public ::testing::Test {
protected:
    UiLayoutTest() {
        list.Set({0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 500});  // canvas x 100..400, y 100..600
        // Takes 10 off each side and 20 off the top and bottom, which leaves x 110..390 and y
        // 120..580 for the children: 280 wide and 460 high. Most expected numbers below start from
        // the top edge at 580.
        group.padding = {10, 10, 20, 20};
        group.spacing = 5;
    }
    // Adds a child at the end of the list. With both heights left negative it gets no layout
    // element, so the group has only its rect to go by; giving either one adds an element and
    // writes both values, including a negative one.
    engine::UIRect& Item(vec2 size, float preferredHeight = -1, float flexibleHeight = -1) {
        engine::Node& node = scene.CreateNode("item", &listNode);
        auto& rect = node.AddComponent<engine::UIRect>();
        rect.SetSizeDelta(size);
        if (preferredHeight >= 0 || flexibleHeight >= 0) {
            auto& element = node.AddComponent<engine::LayoutElement>();
            element.preferredHeight = preferredHeight;
            element.flexibleHeight = flexibleHeight;
        }
        return rect;
    }
    static void ExpectRect(const Rect& actual, const Rect& expected) {
        EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f);
        EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f);
        EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3f);
        EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3f);
    }

    // The order of these members matters: each node or component is created from one declared
    // above it. The constructor body runs after all of them exist.
    engine::Scene scene;
    engine::Node& canvasNode = scene.CreateNode("canvas");
    engine::Canvas& canvas = canvasNode.AddComponent<engine::Canvas>();
    engine::Node& listNode = scene.CreateNode("list", &canvasNode);
    engine::UIRect& list = listNode.AddComponent<engine::UIRect>();
    engine::LayoutGroup& group = listNode.AddComponent<engine::LayoutGroup>();
};

TEST_F(UiLayoutTest, ColumnStacksChildrenFromTheTopInsideThePadding) {
    auto& a = Item({100, 50});
    auto& b = Item({200, 80});
    group.Rebuild();
    // The first child hangs from 580, so its lower edge is 580 - 50 = 530. The second follows
    // after the gap at 530 - 5 - 80 = 445.
    ExpectRect(a.CanvasRect(), {{110, 530}, {100, 50}});
    ExpectRect(b.CanvasRect(), {{110, 445}, {200, 80}});
}

TEST_F(UiLayoutTest, ControlledHeightsFollowPreferredSizesAndShareTheRest) {
    group.childControlHeight = true;
    group.childControlWidth = true;
    group.childForceExpandWidth = true;  // across the column: fill it
    auto& fixed = Item({0, 0}, 100);
    auto& grow = Item({0, 0}, 50, 1);
    auto& grow2 = Item({0, 0}, 50, 3);
    group.Rebuild();
    // 460 high inside the padding, 10 in gaps, 200 preferred: 250 left, shared 1 : 3.
    ExpectRect(fixed.CanvasRect(), {{110, 480}, {280, 100}});
    // The shares are 62.5 and 187.5 on top of the preferred 50 each. Stacked down from 480, the
    // last child ends at 120, exactly the lower edge of the padding.
    ExpectRect(grow.CanvasRect(), {{110, 362.5f}, {280, 112.5f}});
    ExpectRect(grow2.CanvasRect(), {{110, 120}, {280, 237.5f}});
}

TEST_F(UiLayoutTest, TooLittleRoomShrinksFromPreferredTowardsMinimum) {
    group.childControlHeight = true;
    list.SetSizeDelta({300, 240});  // 200 inside the padding, 195 after the gap
    engine::UIRect* items[2];
    // The loop variable is a reference to the pointer, so the assignment fills the array for the
    // checks below.
    for (engine::UIRect*& item : items) {
        item = &Item({100, 0}, 150);
        item->GetNode().GetComponent<engine::LayoutElement>()->minHeight = 50;
    }
    group.Rebuild();
    // Preferred 300, minimum 100: 195 is 47.5 % of the way, so each gets 50 + 0.475 * 100.
    EXPECT_NEAR(items[0]->Size().y, 97.5f, 1e-3f);
    EXPECT_NEAR(items[1]->Size().y, 97.5f, 1e-3f);
    // Now 60 is left inside the padding and 55 after the gap, less than the two minimums of 50
    // together. The children keep their minimum and run over the content area.
    list.SetSizeDelta({300, 100});
    group.Rebuild();
    EXPECT_NEAR(items[0]->Size().y, 50.0f, 1e-3f);  // never below the minimum
}

TEST_F(UiLayoutTest, PreferredHeightChangesTakeEffectAfterTheFrame) {
    // A page button grows its layout height by tween; the buttons below move down with it.
    group.childControlHeight = true;
    auto& first = Item({100, 0}, 60);
    auto& second = Item({100, 0}, 60);
    // Only the frame step lays out here; no test code calls for a rebuild.
    scene.Step(engine::Clock::kFixedStep);
    ExpectRect(second.CanvasRect(), {{110, 455}, {100, 60}});
    first.GetNode().GetComponent<engine::LayoutElement>()->preferredHeight = 90;
    scene.Step(engine::Clock::kFixedStep);
    ExpectRect(first.CanvasRect(), {{110, 490}, {100, 90}});
    // The first child now ends at 580 - 90 = 490, so the second moves down by the same 30, from
    // 455 to 425, and keeps its height.
    ExpectRect(second.CanvasRect(), {{110, 425}, {100, 60}});
}

// After each change the next frame lays the column out again; in between, what a child was given
// stays as it is.
TEST_F(UiLayoutTest, FramesLayOutAgainWhenAnythingTheLayoutReadsChanged) {
    auto& a = Item({100, 50});
    auto& b = Item({100, 50});
    // Every change below is followed by one step and a check, and the changes add up, so the order
    // of the blocks matters for the expected numbers.
    auto step = [this] { scene.Step(engine::Clock::kFixedStep); };
    step();
    ExpectRect(b.CanvasRect(), {{110, 475}, {100, 50}});
    a.SetSizeDelta({100, 80});  // a child's own size
    step();
    ExpectRect(b.CanvasRect(), {{110, 445}, {100, 50}});
    a.GetNode().SetActive(false);  // a child leaves
    step();
    ExpectRect(b.CanvasRect(), {{110, 530}, {100, 50}});
    a.GetNode().SetActive(true);
    // No size or setting differs here, only the position the group had given; the layout has to
    // put the child back below the first one, which is active again.
    b.SetAnchoredPosition({0, 0});  // moved away by hand
    step();
    ExpectRect(b.CanvasRect(), {{110, 445}, {100, 50}});
    group.spacing = 15;  // a setting
    step();
    ExpectRect(b.CanvasRect(), {{110, 435}, {100, 50}});
    list.SetSizeDelta({300, 400});  // the group's own rect
    step();
    // The list keeps its lower edge at 100, so its top drops to 500 and the content starts at 480.
    // The lower edge is then 480 - 80 - 15 - 50 = 335, with the spacing of 15 set above.
    ExpectRect(b.CanvasRect(), {{110, 335}, {100, 50}});
    auto& c = Item({100, 10});  // a new child
    step();
    ExpectRect(c.CanvasRect(), {{110, 310}, {100, 10}});
    auto& element = a.GetNode().AddComponent<engine::LayoutElement>();  // a layout element added later
    element.ignoreLayout = true;
    step();
    // With the first child ignored, this one moves to the top: 480 - 50 = 430.
    ExpectRect(b.CanvasRect(), {{110, 430}, {100, 50}});
    // A disabled element no longer counts even though its ignore flag is still set, so the first
    // child takes its place again.
    element.SetEnabled(false);  // and switched off
    step();
    ExpectRect(b.CanvasRect(), {{110, 335}, {100, 50}});
}

TEST_F(UiLayoutTest, InactiveAndIgnoredChildrenTakeNoPlace) {
    auto& hidden = Item({100, 50});
    auto& ignored = Item({100, 50});
    auto& shown = Item({100, 50});
    hidden.GetNode().SetActive(false);
    ignored.GetNode().AddComponent<engine::LayoutElement>().ignoreLayout = true;
    // A position the group would not give, so that the last check can tell whether the ignored
    // child was touched.
    ignored.SetAnchoredPosition({7, 7});
    group.Rebuild();
    // Added last, yet placed at the top: the two before it leave neither a height nor a gap.
    ExpectRect(shown.CanvasRect(), {{110, 530}, {100, 50}});
    EXPECT_EQ(ignored.AnchoredPosition(), vec2(7, 7));
}

TEST_F(UiLayoutTest, RowCentresItsContent) {
    group.axis = engine::LayoutGroup::Axis::Horizontal;
    group.childAlignment = engine::TextAnchor::MiddleCenter;
    auto& a = Item({100, 40});
    auto& b = Item({50, 60});
    group.Rebuild();
    // 280 wide inside, 155 used: 62.5 before; 460 high inside, centred.
    ExpectRect(a.CanvasRect(), {{172.5f, 330}, {100, 40}});
    // The second starts at 172.5 + 100 + 5 = 277.5. Each child is centred on y = 350 by its own
    // height, so the lower edges differ: 350 - 20 and 350 - 30.
    ExpectRect(b.CanvasRect(), {{277.5f, 320}, {50, 60}});
}

}  // namespace
