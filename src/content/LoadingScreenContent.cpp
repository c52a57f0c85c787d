#include "content/LoadingScreenContent.h"

#include <string>

#include "content/ContentParts.h"
#include "content/GameAssets.h"
#include "content/LocationArt.h"
#include "engine/render/BuiltInSprites.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "ui/ChangeLocationPanel.h"
#include "ui/LocationCard.h"
#include "ui/PromoPanelController.h"

namespace {

constexpr engine::Color kNight = engine::Color::Hex(0x2B1B3D);
constexpr engine::Color kEmber = engine::Color::Hex(0xFF8A2B);
constexpr engine::Color kBarBack = engine::Color::Hex(0x140C1F, 0.85f);
constexpr engine::Color kCream = engine::Color::Hex(0xFFF1D6);
constexpr engine::Color kFrame = engine::Color::Hex(0x140C1F);
// The picture's size keeps the sprite's shape; it fits between the texts in a landscape window too.
constexpr glm::vec2 kPictureSize{800, 450};
constexpr float kFrameWidth = 10;
constexpr float kBandHeight = 80;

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
engine::UIRect& Bar(engine::Node& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 backSize,
                    float fillHeight) {
    engine::Node& back = parent.CreateChild("Bar");
    ContentParts::Placed(back, anchor, position, backSize);
    ContentParts::AddImage(back, kBarBack, "", true);
    engine::Node& fill = back.CreateChild("Fill");
    engine::UIRect& rect = ContentParts::AddRect(fill, {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                                                 {(backSize.y - fillHeight) * 0.5f, 0}, {0, fillHeight});
    ContentParts::AddImage(fill, kEmber, "", true);
    return rect;
}

// The place a screen leads to: its picture in a dark frame, its name on a band across the picture's foot.
void Card(engine::Node& parent, LocationCard& card, glm::vec2 position) {
    engine::Node& frame = parent.CreateChild("Location");
    ContentParts::Placed(frame, {0.5f, 0.5f}, position, kPictureSize + 2.0f * kFrameWidth);
    ContentParts::AddImage(frame, kFrame, engine::BuiltInSprites::kRounded);
    engine::Node& picture = frame.CreateChild("Picture");
    ContentParts::Placed(picture, {0.5f, 0.5f}, {0, 0}, kPictureSize);
    card.pictureImage = &ContentParts::AddImage(picture, engine::Color::White());
    engine::Node& band = frame.CreateChild("Band");
    ContentParts::Placed(band, {0.5f, 0.0f}, {0, kFrameWidth + kBandHeight * 0.5f},
                         {kPictureSize.x, kBandHeight});
    ContentParts::AddImage(band, kBarBack.WithAlpha(0.7f));
    card.titleText = &Label(band, "Name", {0.5f, 0.5f}, {0, 0}, 56, kCream);
    card.root = &frame;
    LocationArt::Fill(card);
    frame.SetActive(false);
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
    // The names hang from the top and the bar stands on the bottom, so that both orientations keep
    // them clear of the picture between.
    Label(container, "Title", {0.5f, 1.0f}, {0, -125}, 120, kEmber, "PYREHUNT");
    Label(container, "Tagline", {0.5f, 1.0f}, {0, -225}, 48, kCream, "hunt them, cage them, burn them");
    Card(container, panel.startCard, {0, 20});
    panel.loadingFill = &Bar(container, {0.5f, 0.0f}, {0, 165}, {700, 84}, PromoPanelController::kFillHeight);
    panel.loadingText = &Label(container, "LoadingText", {0.5f, 0.0f}, {0, 255}, 56, kCream);
    panel.buildVersionText = &Label(container, "Version", {0.5f, 0.0f}, {0, 55}, 40, kCream.WithAlpha(0.6f));
    container.SetActive(false);
}

void LoadingScreenContent::BuildChangeLocationPanel(engine::Node& canvas, GameAssets& assets) {
    engine::Node& owner = ContentParts::Stretched(canvas, "ChangeLocationPanel");
    auto& panel = owner.AddComponent<ChangeLocationPanel>();
    panel.dependencyContainerSO = &assets.dependencyContainer;

    engine::Node& container = ContentParts::Stretched(owner, "Container");
    // The screen takes every touch while it covers the game.
    ContentParts::AddImage(container, kNight, "", true);
    panel.panelContainer = container.GetComponent<engine::UIRect>();
    Card(container, panel.destinationCard, {0, 80});
    Label(container, "Travel", {0.5f, 0.5f}, {0, -250}, 72, kCream, "On the road...");
    panel.loadingFill = &Bar(container, {0.5f, 0.5f}, {0, -350}, {panel.fillFullWidth + 24, 60}, 36);
    container.SetActive(false);
}
