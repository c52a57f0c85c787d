/*
 * Checks which graphic a point hits and which handler then hears the pointer. The fixture builds
 * panels on a canvas; tests either ask Canvas::Raycast through Hit, or send down, move and up to a
 * PointerDispatcher and compare the journal that buttons and drag pads write to. Points use the
 * same numbers as panel positions, which works because the canvas scale is 1 here. A press picks
 * the receiver, and later moves and the release of that pointer id go to the same one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace {

using glm::vec2;

// A joystick-like handler that journals what it hears.
class DragPad : public engine::Component,
                public engine::IPointerDownHandler,
                public engine::IDragHandler,
                public engine::IPointerUpHandler {
public:
    // Keeps a reference, not a copy, so the vector has to outlive the component.
    explicit DragPad(std::vector<std::string>& journal) : journal(journal) {}
    void OnPointerDown(const engine::PointerEvent& e) override { Note("down", e); }
    void OnDrag(const engine::PointerEvent& e) override { Note("drag", e); }
    void OnPointerUp(const engine::PointerEvent& e) override { Note("up", e); }

private:
    // Writes x values only, cut to whole numbers: a drag to x 130 after a press at 100 becomes
    // "drag 130 d30 p100", for position, delta and press position. Movement in y alone would show
    // as d0.
    void Note(const char* what, const engine::PointerEvent& e) {
        journal.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.position.x)) + " d" +
                          std::to_string(static_cast<int>(e.delta.x)) + " p" +
                          std::to_string(static_cast<int>(e.pressPosition.x)));
    }
    std::vector<std::string>& journal;
};

class UiPointerTest : public ::testing::Test {
protected:
    // A rect with an image at (x, y) canvas units from the bottom left, of the given size.
    engine::Node& Panel(engine::Node& parent, const char* name, vec2 position, vec2 size) {
        engine::Node& node = scene.CreateNode(name, &parent);
        node.AddComponent<engine::UIRect>().Set({0, 0}, {0, 0}, {0, 0}, position, size);
        node.AddComponent<engine::Image>();
        return node;
    }
    // Gives the node called nothing in place of a null hit, so tests can compare node addresses
    // without a null check.
    engine::Node& Hit(vec2 point) {
        engine::Graphic* graphic = engine::Canvas::Raycast(point);
        return graphic != nullptr ? graphic->GetNode() : nothing;
    }
    // The button covers x 100..300 and y 100..200. The fixture itself is the listener's key, which
    // is what a test passes to RemoveListener to silence the clicks.
    engine::Button& MakeButton() {
        engine::Node& node = Panel(canvasNode, "button", {100, 100}, {200, 100});
        auto& button = node.AddComponent<engine::Button>();
        button.OnClickAction.AddListener(this, [this] { journal.push_back("click"); });
        return button;
    }

    // Has to stay above the scene: drag pads in the scene hold a reference to it, and members are
    // destroyed in reverse order.
    std::vector<std::string> journal;
    engine::Scene scene;
    // Has no graphic and lies under no canvas, so a raycast cannot return it by itself.
    engine::Node& nothing = scene.CreateNode("nothing");
    engine::Node& canvasNode = scene.CreateNode("canvas");
    engine::Canvas& canvas = canvasNode.AddComponent<engine::Canvas>();
    engine::PointerDispatcher pointers;
};

TEST_F(UiPointerTest, RaycastFindsTheTopmostLiveTarget) {
    engine::Node& back = Panel(canvasNode, "back", {0, 0}, {500, 500});
    engine::Node& front = Panel(canvasNode, "front", {100, 100}, {100, 100});
    engine::Node& badge = Panel(back, "badge", {300, 300}, {50, 50});
    EXPECT_EQ(&Hit({150, 150}), &front);  // later sibling on top
    EXPECT_EQ(&Hit({320, 320}), &badge);  // child over its parent
    EXPECT_EQ(&Hit({450, 450}), &back);
    EXPECT_EQ(&Hit({600, 600}), &nothing);

    // Three separate ways to take the front panel out of the raycast: the flag, the component and
    // the node. The first two are undone before the next is tried, so each is seen working alone.
    front.GetComponent<engine::Image>()->raycastTarget = false;
    EXPECT_EQ(&Hit({150, 150}), &back);
    front.GetComponent<engine::Image>()->raycastTarget = true;
    front.GetComponent<engine::Image>()->SetEnabled(false);
    EXPECT_EQ(&Hit({150, 150}), &back);
    front.GetComponent<engine::Image>()->SetEnabled(true);
    front.SetActive(false);
    EXPECT_EQ(&Hit({150, 150}), &back);
    // The badge's own node stays active; it is the inactive parent that removes it.
    back.SetActive(false);  // takes its children with it
    EXPECT_EQ(&Hit({320, 320}), &nothing);
}

TEST_F(UiPointerTest, HigherSortOrderCanvasIsOnTop) {
    engine::Node& overlayNode = scene.CreateNode("overlay");
    auto& overlay = overlayNode.AddComponent<engine::Canvas>();
    engine::Node& popup = Panel(overlayNode, "popup", {0, 0}, {300, 300});
    engine::Node& hud = Panel(canvasNode, "hud", {0, 0}, {300, 300});
    // Both panels cover the tested point, so the canvas order alone decides which one is hit.
    overlay.sortOrder = 0;
    canvas.sortOrder = 5;  // enabled earlier, but sorted above
    EXPECT_EQ(&Hit({10, 10}), &hud);
    canvas.sortOrder = 0;  // a tie: the canvas enabled later wins
    EXPECT_EQ(&Hit({10, 10}), &popup);
    overlay.SetEnabled(false);
    EXPECT_EQ(&Hit({10, 10}), &hud);
}

TEST_F(UiPointerTest, ADispatcherOfOneSceneIgnoresTheCanvasesOfAnother) {
    engine::Node& mine = Panel(canvasNode, "mine", {0, 0}, {100, 100});
    mine.AddComponent<DragPad>(journal);
    // A local scene, gone at the end of the test while the fixture's scene is still there.
    engine::Scene other;
    engine::Node& otherCanvas = other.CreateNode("canvas");
    // Puts the other scene's panel on top wherever a raycast is not limited to one scene, as the
    // first check below shows.
    otherCanvas.AddComponent<engine::Canvas>().sortOrder = 10;
    engine::Node& theirs = other.CreateNode("theirs", &otherCanvas);
    theirs.AddComponent<engine::UIRect>().Set({0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    theirs.AddComponent<engine::Image>();
    EXPECT_EQ(engine::Canvas::Raycast({50, 50}), theirs.GetComponent<engine::Image>());
    EXPECT_EQ(engine::Canvas::Raycast({50, 50}, &scene), mine.GetComponent<engine::Image>());
    // A dispatcher of its own, because the fixture's one is made without a scene.
    engine::PointerDispatcher scoped(&scene);
    scoped.PointerDown(0, {50, 50});
    // The other scene's panel has no handler, so a press that went there would have left the
    // journal empty.
    EXPECT_EQ(journal, (std::vector<std::string>{"down 50 d0 p50"}));
}

TEST_F(UiPointerTest, TextIsATargetToo) {
    engine::Node& label = scene.CreateNode("label", &canvasNode);
    label.AddComponent<engine::UIRect>().Set({0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 40});
    auto& text = label.AddComponent<engine::Text>();
    text.text = "<color=#ffcc00>x150</color>";
    // The label has no image, so the text alone has to be what the point hits.
    EXPECT_EQ(&Hit({50, 20}), &label);
    EXPECT_EQ(text.text, "<color=#ffcc00>x150</color>");  // tags kept as written
}

TEST_F(UiPointerTest, ButtonClicksOnlyWhenReleasedOverItAfterGoingDownOnIt) {
    engine::Button& button = MakeButton();
    struct Case {
        const char* name;
        vec2 down;
        vec2 up;
        bool interactable;
        bool clicks;
    };
    const Case cases[] = {
        {"tap", {150, 150}, {150, 150}, true, true},
        {"slide within", {110, 110}, {290, 190}, true, true},
        {"slide off", {150, 150}, {500, 150}, true, false},
        {"slide on", {500, 150}, {150, 150}, true, false},
        {"not interactable", {150, 150}, {150, 150}, false, false},
    };
    // All cases share one button and one pointer id, so the journal is cleared and the
    // interactable flag set anew for each. The move to the release point comes before the release,
    // as it would from a real pointer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        button.interactable = c.interactable;
        pointers.PointerDown(0, c.down);
        pointers.PointerMove(0, c.up);
        pointers.PointerUp(0, c.up);
        EXPECT_EQ(journal.size(), c.clicks ? 1u : 0u);
        // Holds for each case, also after a release beside the button: no press may stay behind
        // for the next one.
        EXPECT_FALSE(button.IsPressed());
    }
}

TEST_F(UiPointerTest, ButtonIsPressedWhileHeldAndHearsAChildsHit) {
    engine::Button& button = MakeButton();
    // Lies at x and y 110..140 on the canvas, since its position counts from the button's corner.
    // The icon is the graphic hit at (120, 120) but has no pointer handler, so the press passes up
    // to the button.
    engine::Node& icon = Panel(button.GetNode(), "icon", {10, 10}, {30, 30});
    // An id other than 0 shows that the pressed state is kept by pointer id.
    EXPECT_TRUE(pointers.PointerDown(3, {120, 120}));
    EXPECT_EQ(&Hit({120, 120}), &icon);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_TRUE(pointers.IsPointerDown(3));
    pointers.PointerUp(3, {125, 125});
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(journal, (std::vector<std::string>{"click"}));
    button.OnClickAction.RemoveListener(this);
    pointers.PointerDown(0, {150, 150});
    pointers.PointerUp(0, {150, 150});
    // Still the one click from before: the second tap reached a button without a listener.
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(UiPointerTest, DisabledButtonDoesNotClick) {
    engine::Button& button = MakeButton();
    pointers.PointerDown(0, {150, 150});
    // Disabling ends the press at once, so the release that follows finds nothing to click.
    button.SetEnabled(false);
    EXPECT_FALSE(button.IsPressed());
    pointers.PointerUp(0, {150, 150});
    EXPECT_TRUE(journal.empty());
}

TEST_F(UiPointerTest, DragAndUpGoToTheHandlerThatWasPressed) {
    engine::Node& pad = Panel(canvasNode, "pad", {0, 0}, {300, 300});
    pad.AddComponent<DragPad>(journal);
    // No handler takes this press, so the dispatcher returns false and the same pointer's move and
    // release stay unheard too.
    EXPECT_FALSE(pointers.PointerDown(1, {800, 800}));  // a press outside the UI
    pointers.PointerMove(1, {810, 800});
    pointers.PointerUp(1, {810, 800});
    EXPECT_TRUE(journal.empty());

    pointers.PointerDown(0, {100, 100});
    pointers.PointerMove(0, {100, 100});  // no movement, no drag
    pointers.PointerMove(0, {130, 100});
    pointers.PointerMove(0, {700, 100});  // off the pad: still its drag
    pointers.PointerUp(0, {720, 100});
    // Each delta counts from the pointer's last position, not from the press: 700 - 130 = 570,
    // then 720 - 700 = 20. The release brings its own last movement and no extra drag, while the
    // press position stays 100 throughout.
    EXPECT_EQ(journal, (std::vector<std::string>{"down 100 d0 p100", "drag 130 d30 p100",
                                                 "drag 700 d570 p100", "up 720 d20 p100"}));
    EXPECT_FALSE(pointers.IsPointerDown(0));
}

TEST_F(UiPointerTest, PointersAreIndependent) {
    engine::Node& pad = Panel(canvasNode, "pad", {0, 0}, {300, 300});
    pad.AddComponent<DragPad>(journal);
    engine::Button& button = MakeButton();
    // Now at x 500..700 and y 500..600, clear of the pad, so each pointer has a target of its own.
    button.GetNode().GetComponent<engine::UIRect>()->SetAnchoredPosition({500, 500});
    pointers.PointerDown(0, {10, 10});
    pointers.PointerDown(1, {550, 550});
    pointers.PointerMove(0, {20, 10});
    pointers.PointerUp(1, {550, 550});
    pointers.PointerUp(0, {20, 10});
    // The pad's release shows d0: its last move was already at 20, and the other pointer's events
    // in between did not touch that.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"down 10 d0 p10", "drag 20 d10 p10", "click", "up 20 d0 p10"}));
}

TEST_F(UiPointerTest, AHandlerDestroyedWhilePressedIsForgotten) {
    engine::Node& pad = Panel(canvasNode, "pad", {0, 0}, {300, 300});
    pad.AddComponent<DragPad>(journal);
    pointers.PointerDown(0, {100, 100});
    scene.Destroy(pad);
    // Runs a whole frame after the destroy, so the move and the release arrive when the pad is
    // gone and must not be passed on to it.
    scene.Step(engine::Clock::kFixedStep);
    pointers.PointerMove(0, {120, 100});
    pointers.PointerUp(0, {120, 100});
    EXPECT_EQ(journal, (std::vector<std::string>{"down 100 d0 p100"}));
}

}  // namespace
