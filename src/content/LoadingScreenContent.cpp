/*
 * Builds two full-screen covers from the same pieces: a controller on an owner node, and under it
 * a container with a backdrop, labels and a progress bar. The builders hand the controllers
 * pointers to the parts that change, such as the bar's fill and the texts. Each container starts
 * switched off, while its owner is left on.
 */
#include "content/LoadingScreenContent.h"

#include <string>

#include "content/ContentParts.h"
#include "content/GameAssets.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "ui/ChangeLocationPanel.h"
#include "ui/PromoPanelController.h"

namespace {

constexpr engine::Color kNight = engine::Color::Hex(0x2B1B3D);
constexpr engine::Color kEmber = engine::Color::Hex(0xFF8A2B);
constexpr engine::Color kBarBack = engine::Color::Hex(0x140C1F, 0.85f);
constexpr engine::Color kCream = engine::Color::Hex(0xFFF1D6);

// Places a centred box at a single anchor point. Its height follows the font, so size 150 gives
// 240, and it ignores touches so that it does not take them from what lies behind.
engine::Text& Label(engine::Node& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                    float fontSize, engine::Color color, std::string text = "") {
    engine::Node& node = parent.CreateChild(std::move(name));
    ContentParts::AddRect(node, anchor, anchor, {0.5f, 0.5f}, position, {1000, fontSize * 1.6f});
    auto& label = node.AddComponent<engine::Text>();
    label.fontSize = fontSize;
    label.color = color;
    label.text = std::move(text);
    label.raycastTarget = false;
    return label;
}

// A bar whose fill grows to the right from its left edge.
engine::UIRect& Bar(engine::Node& parent, glm::vec2 position, glm::vec2 backSize, float fillHeight) {
    engine::Node& back = parent.CreateChild("Bar");
    ContentParts::AddRect(back, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, backSize);
    ContentParts::AddImage(back, kBarBack, "", true);
    engine::Node& fill = back.CreateChild("Fill");
    // Anchor and pivot are both at the left edge, so widening the rect moves only its right end.
    // It starts with width 0. The inset equals the gap above and below: a back 60 high with a fill
    // of 36 gives (60 - 36) * 0.5 = 12.
    engine::UIRect& rect = ContentParts::AddRect(fill, {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                                                 {(backSize.y - fillHeight) * 0.5f, 0}, {0, fillHeight});
    ContentParts::AddImage(fill, kEmber, "", true);
    return rect;
}

}  // namespace

void LoadingScreenContent::BuildPromoPanel(engine::Node& canvas, GameAssets& assets) {
    engine::Node& owner = ContentParts::Stretched(canvas, "PromoPanel");
    auto& panel = owner.AddComponent<PromoPanelController>();
    panel.playerStorageSO = &assets.playerStorage;
    panel.dependencyContainerSO = &assets.dependencyContainer;

    engine::Node& container = ContentParts::Stretched(owner, "Container");
    // The screen takes every touch while it covers the game.
    ContentParts::AddImage(container, kNight, "", true);
    panel.panelContainer = &container;
    Label(container, "Title", {0.5f, 0.62f}, {0, 0}, 150, kEmber, "PYREHUNT");
    Label(container, "Tagline", {0.5f, 0.62f}, {0, -150}, 52, kCream, "hunt them, cage them, burn them");
    panel.loadingFill = &Bar(container, {0, -520}, {700, 84}, PromoPanelController::kFillHeight);
    panel.loadingText = &Label(container, "LoadingText", {0.5f, 0.5f}, {0, -420}, 56, kCream);
    panel.buildVersionText = &Label(container, "Version", {0.5f, 0.0f}, {0, 70}, 40, kCream.WithAlpha(0.6f));
    // Only the container is hidden, so the controller on the owner stays active and can show it.
    container.SetActive(false);
}

void LoadingScreenContent::BuildChangeLocationPanel(engine::Node& canvas, GameAssets& assets) {
    engine::Node& owner = ContentParts::Stretched(canvas, "ChangeLocationPanel");
    auto& panel = owner.AddComponent<ChangeLocationPanel>();
    panel.dependencyContainerSO = &assets.dependencyContainer;

    engine::Node& container = ContentParts::Stretched(owner, "Container");
    // The screen takes every touch while it covers the game.
    ContentParts::AddImage(container, kNight, "", true);
    // This panel takes the container's rect instead of its node, and relies on Stretched having
    // added one.
    panel.panelContainer = container.GetComponent<engine::UIRect>();
    Label(container, "Travel", {0.5f, 0.55f}, {0, 0}, 72, kCream, "On the road...");
    // The extra 24 is the bar's inset of 12 on both sides, so a fill at fillFullWidth ends 12
    // short of the right edge.
    panel.loadingFill = &Bar(container, {0, -120}, {panel.fillFullWidth + 24, 60}, 36);
    container.SetActive(false);
}
