/*
 * Builds the upgrade shop's node tree under the canvas and wires its parts into the components
 * that run it. Build lays out the backdrop, window, tabs and item list, then adds PageNotifields,
 * UIUpgradeBuild and ShopFocus to the owner node and hands them pointers to what it made. Cards
 * are not made directly: the shop receives one template per page, and each template calls Item on
 * the node it is given. The components point into GameAssets, so it must outlive the shop. A bar
 * that should stay above the shop has to be on the canvas before Build runs.
 */
#include "content/UpgradeShopContent.h"

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/ContentParts.h"
#include "content/GameAssets.h"
#include "content/Palette.h"
#include "engine/render/BuiltInSprites.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "upgrades/ItemView.h"
#include "upgrades/PageNotifields.h"
#include "upgrades/ShopFocus.h"
#include "upgrades/UIUpgradeBuild.h"

namespace {

using engine::Color;
using glm::vec2;

// The widths depend on each other: cards of 920 in a window of 1000 leave 40 on each side, and two
// tabs with their gap take 2 * 440 + 30 = 910.
constexpr vec2 kWindowSize{1000.0f, 1560.0f};
constexpr vec2 kItemSize{920.0f, 230.0f};
constexpr float kTabWidth = 440.0f;
constexpr int kTabHeight = 110;
// Has to fit in the tab row, which Build makes 150 high.
constexpr int kTabHeightShown = 140;
constexpr int kTabFont = 46;
constexpr int kTabFontShown = 56;
constexpr float kHandBob = 20.0f;
constexpr float kHandBobSeconds = 0.45f;

// The label starts empty; the returned Text is kept by the item view, which is how its content can
// be filled in later.
engine::Text& PlacedLabel(engine::Node& parent, const char* name, vec2 anchor, vec2 position, vec2 size,
                          float fontSize, Color color,
                          engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft) {
    engine::Node& node = parent.CreateChild(name);
    ContentParts::Placed(node, anchor, position, size);
    return ContentParts::AddLabel(node, fontSize, color, "", alignment);
}

// A hand pointing down at what is under it, bobbing.
engine::UIRect& Hand(engine::Node& parent, vec2 anchor, vec2 position) {
    engine::Node& node = parent.CreateChild("Hand");
    engine::UIRect& rect = ContentParts::Placed(node, anchor, position, {90, 90});
    // Half a turn about the screen's normal flips the arrow sprite upside down.
    node.SetLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 0, 1)));
    ContentParts::AddImage(node, Palette::Text, engine::BuiltInSprites::kArrow);
    // The tween runs from the given height to 20 below it and back without end. The buy button's
    // hand, placed at 70, swings between 70 and 50, a full cycle taking 2 * 0.45 = 0.9 s.
    node.GetScene()
        .Tweens()
        .AnchorPosY(rect, position.y - kHandBob, kHandBobSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    // Hidden until whoever holds the returned rect turns the node on.
    node.SetActive(false);
    return rect;
}

// One item: the sliding card with the icon, the title, the level and caption, and the buy button
// with the price and the price resource's icon.
void Item(engine::Node& root, GameAssets& assets, ItemView::UpgradeType type, Color card) {
    ContentParts::Placed(root, {0.5f, 1.0f}, {0, 0}, kItemSize);
    // The list's layout group places the root, while the visible card is the stretched child below
    // it. This lets the view slide the card without working against the layout.
    auto& element = root.AddComponent<engine::LayoutElement>();
    element.preferredWidth = kItemSize.x;
    element.preferredHeight = kItemSize.y;

    engine::Node& container = ContentParts::Stretched(root, "Container");
    ContentParts::AddImage(container, card, engine::BuiltInSprites::kRounded);
    auto& view = root.AddComponent<ItemView>();
    // These are addresses inside the shared assets, not copies, so every card sees the same player
    // and resource state.
    view.playerStorageSO = &assets.playerStorage;
    view.resourcesStorageSO = &assets.resourcesStorage;
    view.dependencyContainerSO = &assets.dependencyContainer;
    // Must equal the key the template is stored under in Build, since both say which page the card
    // belongs to.
    view.ViewType = type;
    view.container = container.GetComponent<engine::UIRect>();

    engine::Node& icon = container.CreateChild("Icon");
    ContentParts::Placed(icon, {0.0f, 0.5f}, {110, 0}, {170, 170});
    // No sprite is chosen here: the picture depends on the property the card shows, and a pooled
    // card is not tied to one when it is built.
    view.upgradeIcon = &ContentParts::AddImage(icon, Palette::Text);
    view.titleText =
        &PlacedLabel(container, "Title", {0.0f, 1.0f}, {440, -55}, {440, 70}, 50, Palette::Accent);
    view.levelText =
        &PlacedLabel(container, "Level", {0.0f, 1.0f}, {440, -120}, {440, 56}, 40, Palette::Text);
    view.captionText = &PlacedLabel(container, "Caption", {0.0f, 0.0f}, {440, 50}, {440, 56}, 38,
                                    Palette::Text.WithAlpha(0.8f));

    engine::Node& buy = container.CreateChild("BuyButton");
    ContentParts::Placed(buy, {1.0f, 0.5f}, {-150, 0}, {240, 150});
    ContentParts::AddImage(buy, Palette::Positive, engine::BuiltInSprites::kRounded, true);
    view.buttonUpgrade = &buy.AddComponent<engine::Button>();
    engine::Node& coin = buy.CreateChild("PriceIcon");
    ContentParts::Placed(coin, {0.0f, 0.5f}, {52, 0}, {64, 64});
    view.needResourceImage = &ContentParts::AddImage(coin, Palette::Text);
    // Shifted 34 to the right of the button's centre to make room for the price icon at the left
    // edge.
    view.priceText = &PlacedLabel(buy, "Price", {0.5f, 0.5f}, {34, 0}, {150, 80}, 52, Palette::TextDark,
                                  engine::TextAnchor::MiddleCenter);
    view.tutorialHand = &Hand(buy, {0.5f, 1.0f}, {0, 70});
}

// Builds one tab in its resting look and returns a PageButton of pointers to its parts, along with
// the values for both looks. Copying the result is harmless, as the nodes stay owned by the row.
PageButton Tab(engine::Node& row, ItemView::UpgradeType type, const char* caption) {
    // The caption also names the node, so rewording a tab changes the name it is found by.
    engine::Node& node = row.CreateChild(caption);
    ContentParts::Placed(node, {0.0f, 0.0f}, {0, 0}, {kTabWidth, static_cast<float>(kTabHeight)});
    auto& element = node.AddComponent<engine::LayoutElement>();
    element.preferredWidth = kTabWidth;
    element.preferredHeight = kTabHeight;
    ContentParts::AddImage(node, Palette::PanelLight, engine::BuiltInSprites::kRounded, true);
    PageButton tab;
    tab.ButtonType = type;
    tab.button = &node.AddComponent<engine::Button>();
    engine::Node& text = ContentParts::Stretched(node, "Caption");
    tab.buttonText = &ContentParts::AddLabel(text, kTabFont, Palette::Text, caption);
    // Kept so that the tab's height can be changed through its preferred height, which the row
    // applies.
    tab.layoutElement = &element;
    engine::Node& notice = node.CreateChild("Notice");
    tab.notifyTransform = &ContentParts::Placed(notice, {1.0f, 1.0f}, {-18, -18}, {44, 44});
    ContentParts::AddImage(notice, Palette::Warning, engine::BuiltInSprites::kCircle);
    engine::Node& mark = ContentParts::Stretched(notice, "Mark");
    ContentParts::AddLabel(mark, 36, Palette::Text, "!");
    notice.SetActive(false);
    tab.handTransform = &Hand(node, {0.5f, 1.0f}, {0, 80});
    // The default values repeat what the tab was built with above: height 110, font 46, PanelLight
    // behind Text. Change both places together, or a tab will look different once it has been
    // shown and left.
    tab.layoutHeightDefault = kTabHeight;
    tab.layoutHeightInteracted = kTabHeightShown;
    tab.fontSizeDefault = kTabFont;
    tab.fontSizeInteracted = kTabFontShown;
    tab.colorInteractable = Palette::Accent;
    tab.colorDefault = Palette::PanelLight;
    tab.textInterectable = Palette::TextDark;
    tab.textDefault = Palette::Text;
    return tab;
}

}  // namespace

void UpgradeShopContent::Build(engine::Node& canvas, GameAssets& assets) {
    // The components sit on the owner and the panel hangs under the container, so the container
    // can be hidden without switching off the shop's own logic.
    engine::Node& owner = ContentParts::Stretched(canvas, "UpgradeShop");
    engine::Node& container = ContentParts::Stretched(owner, "Container");
    // The backdrop takes every touch while the shop is up, so the joystick under it stays still.
    engine::Node& backdrop = ContentParts::Stretched(container, "Backdrop");
    // Starts fully transparent, the same shade the shop gets below as its hidden colour, so the
    // first fade to 0.7 begins without a jump.
    engine::Image& backdropImage =
        ContentParts::AddImage(backdrop, Palette::Outline.WithAlpha(0.0f), "", true);

    engine::Node& window = container.CreateChild("Window");
    engine::UIRect& windowRect = ContentParts::Placed(window, {0.5f, 0.5f}, {0, 0}, kWindowSize);
    ContentParts::AddImage(window, Palette::Panel, engine::BuiltInSprites::kRounded, true);
    engine::Node& title = window.CreateChild("Title");
    ContentParts::Placed(title, {0.5f, 1.0f}, {0, -90}, {700, 110});
    ContentParts::AddLabel(title, 84, Palette::Accent, "UPGRADES");

    engine::Node& close = window.CreateChild("CloseButton");
    ContentParts::Placed(close, {1.0f, 1.0f}, {-90, -90}, {120, 120});
    ContentParts::AddImage(close, Palette::Warning, engine::BuiltInSprites::kRounded, true);
    auto& closeButton = close.AddComponent<engine::Button>();
    ContentParts::AddLabel(ContentParts::Stretched(close, "Caption"), 70, Palette::Text, "X");

    // The tabs stand on a line; the shown one grows upwards.
    engine::Node& tabs = window.CreateChild("Tabs");
    // The pivot is on the bottom edge, 330 below the window's top, so the foot of the row stays
    // put. The list begins at 360, which leaves a gap of 30 under the tabs.
    ContentParts::AddRect(tabs, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}, {0, -330},
                          {kTabWidth * 2 + 30, 150});
    auto& tabRow = tabs.AddComponent<engine::LayoutGroup>();
    tabRow.axis = engine::LayoutGroup::Axis::Horizontal;
    tabRow.spacing = 30;
    tabRow.childAlignment = engine::TextAnchor::LowerCenter;
    // The row takes each tab's height from its LayoutElement. Without this, raising the preferred
    // height from 110 to 140 would not resize the tab.
    tabRow.childControlHeight = true;

    engine::Node& list = window.CreateChild("Items");
    engine::UIRect& listRect =
        ContentParts::AddRect(list, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -360}, {kItemSize.x, 1160});
    // Four cards fit the list's 1160: 20 padding + 4 * 230 + 3 * 24 spacing = 1012. A fifth would
    // need 1266 and run past the bottom.
    auto& column = list.AddComponent<engine::LayoutGroup>();
    column.axis = engine::LayoutGroup::Axis::Vertical;
    column.spacing = 24;
    column.padding.top = 20;
    column.childAlignment = engine::TextAnchor::UpperCenter;

    // Made before the shop, which takes a pointer to it below.
    auto& notices = owner.AddComponent<PageNotifields>();
    notices.playerStorageSO = &assets.playerStorage;
    notices.gameStorageSO = &assets.gameStorage;

    // Made last: its creation fills the item pool from the templates.
    auto& shop = owner.AddComponent<UIUpgradeBuild>();
    shop.panelContainer = container.GetComponent<engine::UIRect>();
    shop.gameStorageSO = &assets.gameStorage;
    shop.dependencyContainerSO = &assets.dependencyContainer;
    shop.playerStorageSO = &assets.playerStorage;
    shop.colorBackgroundShow = Palette::Outline.WithAlpha(0.7f);
    shop.colorBackgroundHide = Palette::Outline.WithAlpha(0.0f);
    shop.upgradePlayerProperties = {PlayerPropertyType::RopeDistance, PlayerPropertyType::AttackForce,
                                    PlayerPropertyType::CapacityBag};
    shop.personalPlayerProperties = {PlayerPropertyType::FirePerson};
    shop.buttonClose = &closeButton;
    // The templates are kept by the shop and run after Build has returned, so they capture a plain
    // pointer to the assets by value.
    GameAssets* gameAssets = &assets;
    shop.itemTemplates = {
        {ItemView::UpgradeType::Upgrade,
         [gameAssets](engine::Node& root) {
             Item(root, *gameAssets, ItemView::UpgradeType::Upgrade, Palette::PanelLight);
         }},
        {ItemView::UpgradeType::Personal,
         [gameAssets](engine::Node& root) {
             Item(root, *gameAssets, ItemView::UpgradeType::Personal, Palette::FireStaffTabard);
         }},
    };
    shop.itemsExchangeContainer = &listRect;
    shop.imageBackground = &backdropImage;
    shop.windowTransform = &windowRect;
    shop.pageNotifields = &notices;
    // A braced list is evaluated from left to right, so UPGRADE becomes the row's first child and
    // stands left of STAFF. Swapping the entries swaps the tabs on screen.
    shop.pageButtons = {Tab(tabs, ItemView::UpgradeType::Upgrade, "UPGRADE"),
                        Tab(tabs, ItemView::UpgradeType::Personal, "STAFF")};

    // The keyboard's and the gamepad's focus: a bright frame a little larger than what it surrounds.
    // The submit key presses what it surrounds, so the close button needs no main-button mark.
    engine::Node& frame = owner.CreateChild("FocusFrame");
    // Anchored to all four corners of its parent with 28 added to the size, so it reaches 14
    // beyond the parent on each side, whatever the parent's size.
    ContentParts::AddRect(frame, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0, 0}, {28, 28});
    ContentParts::AddImage(frame, Palette::Text, engine::BuiltInSprites::kRoundedOutline);
    auto& focus = owner.AddComponent<ShopFocus>();
    focus.shop = &shop;
    focus.focusFrame = &frame;

    // The shop opens along the other panels, and the settings bar stays up with it: moved after the
    // shop, it is drawn (and takes taps) over the shop's dimmed backdrop instead of hiding under it.
    if (engine::Node* bar = canvas.Find("InfoBar")) {
        // Detaching and adding again puts the bar last among the canvas's children, behind which
        // the shop now stands in the order. With no such bar on the canvas the step is skipped.
        bar->SetParent(nullptr, false);
        bar->SetParent(&canvas, false);
    }
}
