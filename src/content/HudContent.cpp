/*
 * Builds the play screen's interface tree in code and wires its controllers to the nodes they work
 * on. Small helpers make buttons, pointing hands and marker widgets; the larger functions hang
 * these under a panel and store the addresses of their components in the controller's fields. Each
 * of the three panels is split in two: an owner node that carries the controller and stays active,
 * and a Container child that is left inactive once it is filled. The order of calls matters,
 * because later siblings draw over earlier ones and some steps read controller fields that an
 * earlier step has set.
 */
#include "content/HudContent.h"

#include <array>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/ContentParts.h"
#include "content/GameAssets.h"
#include "content/Palette.h"
#include "core/ResourceType.h"
#include "engine/render/BuiltInSprites.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "ui/ArrowObjectPool.h"
#include "ui/BoxObjectPool.h"
#include "ui/GamePanelController.h"
#include "ui/HudRect.h"
#include "ui/InLevelContainer.h"
#include "ui/Indicator.h"
#include "ui/InventoryItemView.h"
#include "ui/InventoryList.h"
#include "ui/LevelEndPanel.h"
#include "ui/OffScreenIndicator.h"
#include "ui/OrientationLayout.h"
#include "ui/PanelMainButton.h"
#include "ui/ResultPanelController.h"

namespace {

using engine::Color;
using glm::vec2;

// The column starts off the left edge and slides in the first time the display is shown.
constexpr float kInventoryHiddenX = -320.0f;
// Measured from the canvas's top edge, since the column is anchored and pivoted at its top left
// corner.
constexpr float kInventoryTop = -300.0f;
constexpr vec2 kItemSize{250.0f, 92.0f};
// Markers for a handful of tutorial witches without growing the pools.
constexpr int kMarkersPerPool = 8;
// From an edge arrow's centre towards the screen's centre, where its distance reads.
constexpr float kArrowDistanceInset = 100.0f;
// How far the inner image of a hand travels from its rest position, along the hand's own y axis.
constexpr float kHandBob = 24.0f;
constexpr float kHandBobSeconds = 0.45f;

// The column shows what is worth the most first.
constexpr std::array<ResourceType, 6> kInventoryOrder = {
    ResourceType::Coin,        ResourceType::Torch,        ResourceType::Witch_Deer,
    ResourceType::Witch_Demon, ResourceType::Witch_Wizard, ResourceType::Witch_Wolf};

// The image on the button's own node is the touch target (the last argument of AddImage), and the
// caption is a child stretched over it. The caption is dark whatever `color` is, so pass a fill
// light enough to read it on. The returned component belongs to the new node, so callers may keep
// its address for as long as that node lives.
engine::Button& LabelledButton(engine::Node& parent, std::string name, vec2 anchor, vec2 position, vec2 size,
                               Color color, std::string caption, float fontSize) {
    engine::Node& node = parent.CreateChild(std::move(name));
    ContentParts::Placed(node, anchor, position, size);
    ContentParts::AddImage(node, color, engine::BuiltInSprites::kRounded, true);
    auto& button = node.AddComponent<engine::Button>();
    engine::Node& text = ContentParts::Stretched(node, "Caption");
    ContentParts::AddLabel(text, fontSize, Palette::TextDark, std::move(caption));
    return button;
}

// A pointing arrow that bobs towards what it points at, up or down.
engine::UIRect& PointingHand(engine::Node& parent, vec2 anchor, vec2 position, bool pointsDown) {
    engine::Node& node = parent.CreateChild("Hand");
    engine::UIRect& rect = ContentParts::Placed(node, anchor, position, {96, 96});
    // The arrow shape points up, so a half turn about z makes it point down.
    if (pointsDown) node.SetLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 0, 1)));
    // The image bobs along the way the hand points, however the hand is placed and turned.
    engine::Node& image = node.CreateChild("Image");
    engine::UIRect& bob = ContentParts::Placed(image, {0.5f, 0.5f}, {0, 0}, {96, 96});
    ContentParts::AddImage(image, Palette::Text, engine::BuiltInSprites::kArrow);
    // Endless: the tween swings the image between 0 and kHandBob and back. It is started here, at
    // build time, so `parent` must already belong to a scene. On a hand turned by 180 degrees the
    // same positive y movement runs down the screen.
    node.GetScene()
        .Tweens()
        .AnchorPosY(bob, kHandBob, kHandBobSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    // The outer rect is returned, not the bobbing one: a caller or an OrientationLayout can place
    // and turn it without fighting the tween, which writes to the inner rect's position.
    return rect;
}

// Sets panel.inLevelContainer, which BuildHomeButton needs, so this has to run before it.
void BuildWitchCounter(engine::Node& container, GameAssets& assets, GamePanelController& panel) {
    engine::Node& block = container.CreateChild("InLevelContainer");
    panel.inLevelContainer =
        &ContentParts::AddRect(block, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -150}, {560, 112});
    ContentParts::AddImage(block, Palette::Panel.WithAlpha(0.85f), engine::BuiltInSprites::kRounded);
    block.AddComponent<HudRect>();

    engine::Node& icon = block.CreateChild("WitchIcon");
    ContentParts::Placed(icon, {0.0f, 0.5f}, {64, 0}, {88, 88});
    // Created without a sprite; the image goes to the counter below, together with the resources
    // storage.
    engine::Image& iconImage = ContentParts::AddImage(icon, Palette::Text);

    engine::Node& back = block.CreateChild("Bar");
    ContentParts::Placed(back, {0.5f, 0.5f}, {-8, 0}, {270, 34});
    ContentParts::AddImage(back, Palette::BarBack, engine::BuiltInSprites::kRounded);
    engine::Node& fill = back.CreateChild("Fill");
    // Anchored to all four corners of the bar with no margin, so at rest it covers the bar exactly
    // and follows any change of the bar's size.
    engine::UIRect& fillRect = ContentParts::AddRect(fill, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ContentParts::AddImage(fill, Palette::Health, engine::BuiltInSprites::kRounded);

    engine::Node& count = block.CreateChild("Count");
    ContentParts::Placed(count, {1.0f, 0.5f}, {-70, 0}, {130, 80});
    engine::Text& countText = ContentParts::AddLabel(count, 52, Palette::Text, "0/0");

    auto& slider = block.AddComponent<engine::Slider>();
    slider.fillRect = &fillRect;
    auto& counter = block.AddComponent<InLevelContainer>();
    counter.dependencyContainerSO = &assets.dependencyContainer;
    counter.gameStorageSO = &assets.gameStorage;
    counter.resourcesStorageSO = &assets.resourcesStorage;
    counter.witchersCountSlider = &slider;
    counter.countWitchText = &countText;
    counter.witchersIcon = &iconImage;
}

// Inside the witch counter's block, so that the hub, where the block is hidden, shows no way home.
void BuildHomeButton(GamePanelController& panel) {
    // Dereferences the field that BuildWitchCounter sets; it would be null or unset if the order
    // of the calls were swapped.
    engine::Node& block = panel.inLevelContainer->GetNode();
    // Anchored to the block's bottom right corner, then moved 140 right and 68 down: the button
    // hangs outside the block's rectangle although it is its child, so moving or resizing the
    // block moves the button too.
    engine::Button& button = LabelledButton(block, "HomeButton", {1.0f, 0.0f}, {140, -68}, {170, 150},
                                            Palette::Accent, "HOME", 44);
    panel.btHome = &button;
    button.GetNode().AddComponent<HudRect>();
    // Hangs below the button's bottom edge and points up at it.
    panel.btHomeTutorialHand = &PointingHand(button.GetNode(), {0.5f, 0.0f}, {0, -80}, false);
}

void BuildTargetHint(engine::Node& container, GamePanelController& panel) {
    // Just above the joystick's ring, its hand pointing down at it. On a landscape screen the hero
    // stands right above the ring, so the hint goes beside the ring, in two lines, pointing at it
    // from the right.
    engine::Node& hint = container.CreateChild("TargetHint");
    panel.tutorialContainer = &ContentParts::Placed(hint, {0.5f, 0.0f}, {0, 690}, {700, 90});
    ContentParts::AddImage(hint, Palette::Panel.WithAlpha(0.8f), engine::BuiltInSprites::kRounded);
    engine::Node& text = ContentParts::Stretched(hint, "Text");
    ContentParts::AddLabel(text, 46, Palette::Text, "Let go to throw the harpoon!");
    panel.handTransform = &PointingHand(hint, {0.5f, 0.0f}, {0, -90}, true);
    // Each entry holds a rect, its portrait placement and its landscape one. The portrait values
    // repeat those used to create the hint and its hand above, so change both together; 180
    // degrees matches the half turn made by PointingHand. In landscape the hand sits 66 left of
    // the hint's left edge, and 90 degrees turns the upward arrow to the left, towards the ring.
    auto& layout = hint.AddComponent<OrientationLayout>();
    layout.entries = {
        {panel.tutorialContainer, {{0.5f, 0.0f}, {0, 690}, {700, 90}}, {{1.0f, 0.0f}, {-290, 330}, {500, 150}}},
        {panel.handTransform, {{0.5f, 0.0f}, {0, -90}, {96, 96}, 180.0f}, {{0.0f, 0.5f}, {-66, 0}, {96, 96}, 90.0f}},
    };
}

// Makes one row for each entry of kInventoryOrder, so a resource type missing from that array gets
// no row. The array's order becomes both the order of the child nodes and that of the list's
// items.
void BuildInventory(engine::Node& container, GameAssets& assets) {
    engine::Node& column = container.CreateChild("Inventory");
    // The pivot is the left edge, so at x = -320 a column 280 wide ends at -40, fully off the
    // screen with 40 to spare. A wider column needs a lower kInventoryHiddenX.
    engine::UIRect& rect = ContentParts::AddRect(column, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f},
                                                 {kInventoryHiddenX, kInventoryTop}, {280, 640});
    // Six rows of 92 with five gaps of 12 take 612 of the column's 640; a seventh would need 716.
    // Across, the padding of 24 and a row of 250 take 274 of 280.
    auto& layout = column.AddComponent<engine::LayoutGroup>();
    layout.axis = engine::LayoutGroup::Axis::Vertical;
    layout.spacing = 12;
    layout.padding.left = 24;

    auto& list = column.AddComponent<InventoryList>();
    list.playerStorageSO = &assets.playerStorage;
    list.dependencyContainerSO = &assets.dependencyContainer;
    list.playerInventoryContainer = &rect;

    for (ResourceType type : kInventoryOrder) {
        engine::Node& item = column.CreateChild("Item");
        ContentParts::Placed(item, {0.0f, 1.0f}, {0, 0}, kItemSize);
        // States the row's size to the layout group as well; both this and the rect use kItemSize
        // so that they agree.
        auto& element = item.AddComponent<engine::LayoutElement>();
        element.preferredWidth = kItemSize.x;
        element.preferredHeight = kItemSize.y;
        ContentParts::AddImage(item, Palette::Panel.WithAlpha(0.8f), engine::BuiltInSprites::kRounded);
        item.AddComponent<HudRect>();  // only while the item shows

        engine::Node& icon = item.CreateChild("Icon");
        ContentParts::Placed(icon, {0.0f, 0.5f}, {50, 0}, {72, 72});
        engine::Node& count = item.CreateChild("Count");
        // Stretched over the row, then narrowed by 120 and shifted by 50: in a row 250 wide the
        // text is 130 wide and runs from 110 to 240, clear of the icon on the left.
        ContentParts::AddRect(count, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {50, 0}, {-120, 0});

        auto& view = item.AddComponent<InventoryItemView>();
        view.resourcesStorageSO = &assets.resourcesStorage;
        view.ResourceType = type;
        view.iconImage = &ContentParts::AddImage(icon, Palette::Text);
        // Left-aligned, so a number that gains digits grows away from the icon.
        view.countText =
            &ContentParts::AddLabel(count, 52, Palette::Text, "", engine::TextAnchor::MiddleLeft);
        list.inventoryItems.push_back(&view);
    }
}

engine::Text& DistanceLabel(engine::Node& widget, vec2 position) {
    engine::Node& node = widget.CreateChild("Distance");
    ContentParts::Placed(node, {0.5f, 0.5f}, position, {200, 56});
    return ContentParts::AddLabel(node, 40, Palette::Text, "");
}

// A frame around a witch that is on screen.
void BoxWidget(engine::Node& root) {
    ContentParts::Placed(root, {0.5f, 0.5f}, {0, 0}, {130, 130});
    ContentParts::AddImage(root, Palette::Accent, engine::BuiltInSprites::kRoundedOutline);
    auto& indicator = root.AddComponent<Indicator>();
    indicator.indicatorType = IndicatorType::BOX;
    // The frame reaches 65 below its centre and the label is 56 high, so a centre at -95 puts the
    // label's top at -67, just under the frame.
    indicator.distanceText = &DistanceLabel(root, {0, -95});
}

// An arrow on the screen's edge; the root turns towards the witch (angle 0 points right).
void ArrowWidget(engine::Node& root) {
    ContentParts::Placed(root, {0.5f, 0.5f}, {0, 0}, {100, 100});
    // The arrow has its own node because the root's rotation is set to the witch's direction; a
    // fixed quarter turn kept on the root would be overwritten.
    engine::Node& arrow = root.CreateChild("Arrow");
    ContentParts::Placed(arrow, {0.5f, 0.5f}, {0, 0}, {100, 100});
    // The shape points up; a quarter turn makes it point along the root's x axis.
    arrow.SetLocalRotation(glm::angleAxis(-glm::half_pi<float>(), glm::vec3(0, 0, 1)));
    ContentParts::AddImage(arrow, Palette::Accent, engine::BuiltInSprites::kArrow);
    auto& indicator = root.AddComponent<Indicator>();
    indicator.indicatorType = IndicatorType::ARROW;
    // On the arrow's inner side whichever edge it sits on: never clipped by the screen's edge.
    indicator.distanceText = &DistanceLabel(root, {-kArrowDistanceInset, 0});
}

// Both pool nodes are stretched over the marker node, so centred anchors under either of them
// count from the same point. The component is returned so that the caller can switch it off and
// hand it to the panel.
OffScreenIndicator& BuildMarkers(engine::Node& container, GameAssets& assets) {
    engine::Node& node = ContentParts::Stretched(container, "OffScreenIndicator");
    auto& markers = node.AddComponent<OffScreenIndicator>();
    markers.dependencyContainerSO = &assets.dependencyContainer;
    auto& boxes = ContentParts::Stretched(node, "BoxPool").AddComponent<BoxObjectPool>();
    // The pool is given a function that fills an empty root node, not a finished node to copy, so
    // the widget functions must set up everything on the root they receive.
    boxes.pooledObject = BoxWidget;
    boxes.pooledAmount = kMarkersPerPool;
    auto& arrows = ContentParts::Stretched(node, "ArrowPool").AddComponent<ArrowObjectPool>();
    arrows.pooledObject = ArrowWidget;
    arrows.pooledAmount = kMarkersPerPool;
    return markers;
}

}  // namespace

void HudContent::Build(engine::Node& canvas, GameAssets& assets) {
    BuildGamePanel(canvas, assets);
    BuildLevelEndPanel(canvas, assets);
    BuildResultPanel(canvas);
}

void HudContent::BuildGamePanel(engine::Node& canvas, GameAssets& assets) {
    engine::Node& owner = ContentParts::Stretched(canvas, "GamePanel");
    // The markers sit beside the panel's container, not in it: witches sign up while the panel is
    // still hidden, so the marker list must exist from the start. The panel switches them on in the
    // tutorial location only. Made first, so the counters and buttons draw over them.
    OffScreenIndicator& markers = BuildMarkers(owner, assets);
    markers.SetEnabled(false);
    engine::Node& container = ContentParts::Stretched(owner, "Container");
    // On the owner, not the container, so that switching the container off leaves the controller
    // active and able to switch it on again.
    auto& panel = owner.AddComponent<GamePanelController>();
    panel.dependencyContainerSO = &assets.dependencyContainer;
    panel.panelContainer = container.GetComponent<engine::UIRect>();
    panel.offScreenIndicator = &markers;
    // The counter comes before the home button, which becomes a child of the counter's block.
    BuildWitchCounter(container, assets, panel);
    BuildInventory(container, assets);
    BuildTargetHint(container, panel);
    BuildHomeButton(panel);
    container.SetActive(false);
}

void HudContent::BuildLevelEndPanel(engine::Node& canvas, GameAssets& assets) {
    engine::Node& owner = ContentParts::Stretched(canvas, "LevelEndPanel");
    engine::Node& container = ContentParts::Stretched(owner, "Container");
    // The dimmed backdrop takes every touch while the panel is up.
    ContentParts::AddImage(container, Palette::Outline.WithAlpha(0.7f), "", true);

    engine::Node& card = container.CreateChild("Card");
    ContentParts::Placed(card, {0.5f, 0.5f}, {0, 60}, {860, 720});
    ContentParts::AddImage(card, Palette::Panel, engine::BuiltInSprites::kRounded);
    engine::Node& title = card.CreateChild("Title");
    ContentParts::Placed(title, {0.5f, 1.0f}, {0, -130}, {800, 120});
    ContentParts::AddLabel(title, 92, Palette::Accent, "Location cleared!");
    engine::Node& line = card.CreateChild("Line");
    ContentParts::Placed(line, {0.5f, 0.5f}, {0, 40}, {780, 160});
    ContentParts::AddLabel(line, 50, Palette::Text,
                           "Every witch is in the bag.\nTake them home to the pyres!");

    auto& panel = owner.AddComponent<LevelEndPanel>();
    panel.dependencyContainerSO = &assets.dependencyContainer;
    panel.gameStorageSO = &assets.gameStorage;
    panel.playerStorageSO = &assets.playerStorage;
    panel.panelContainer = container.GetComponent<engine::UIRect>();
    panel.buttonHome = &LabelledButton(card, "HomeButton", {0.5f, 0.0f}, {0, 160}, {460, 150},
                                       Palette::Positive, "HOME", 64);
    // Reads panel.buttonHome, assigned just above; keep this order.
    panel.hand = &PointingHand(panel.buttonHome->GetNode(), {0.5f, 0.0f}, {0, -80}, false);
    panel.buttonHome->GetNode().AddComponent<PanelMainButton>().button = panel.buttonHome;
    container.SetActive(false);
}

void HudContent::BuildResultPanel(engine::Node& canvas) {
    engine::Node& owner = ContentParts::Stretched(canvas, "ResultPanel");
    engine::Node& container = ContentParts::Stretched(owner, "Container");
    // Takes touches as the level-end backdrop does, so nothing drawn beneath is pressed through
    // it.
    ContentParts::AddImage(container, Palette::Outline.WithAlpha(0.7f), "", true);
    engine::Node& card = container.CreateChild("Card");
    ContentParts::Placed(card, {0.5f, 0.5f}, {0, 60}, {800, 560});
    ContentParts::AddImage(card, Palette::Panel, engine::BuiltInSprites::kRounded);
    engine::Node& title = card.CreateChild("Title");
    ContentParts::Placed(title, {0.5f, 1.0f}, {0, -140}, {760, 120});
    ContentParts::AddLabel(title, 88, Palette::Accent, "Well hunted!");

    auto& panel = owner.AddComponent<ResultPanelController>();
    // This controller takes the container node itself, while the other two panels take its UIRect.
    panel.panelContainer = &container;
    panel.backButton = &LabelledButton(card, "BackButton", {0.5f, 0.0f}, {0, 150}, {420, 140},
                                       Palette::Positive, "BACK", 60);
    container.SetActive(false);
}
