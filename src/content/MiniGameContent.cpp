/*
 * Builds the mini-game panel's nodes under a canvas and gives its UIMiniGame the parts it works
 * with: the container, the swipe trigger and the torch count text. The hint and the counter are
 * built by helpers that receive the container. The hint's two placements go to an
 * OrientationLayout and its motion to an endless tween. The container is switched off last, so the
 * panel starts hidden while the node that holds the component stays active.
 */
#include "content/MiniGameContent.h"

#include <string>

#include "content/ContentParts.h"
#include "content/GameAssets.h"
#include "content/Palette.h"
#include "content/ResourceIcons.h"
#include "core/ResourceType.h"
#include "engine/render/BuiltInSprites.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "ui/OrientationLayout.h"
#include "ui/UIMiniGame.h"

namespace {

using glm::vec2;

// The distance from rest to the top of the bob and the time for one way; up and back takes one
// second.
constexpr float kArrowRise = 60.0f;
constexpr float kArrowRiseSeconds = 0.5f;
constexpr glm::vec2 kBandSize{760, 150};
constexpr glm::vec2 kArrowsSize{150, 260};
// The band's middle from the bottom (the middle, or the right edge on a landscape screen), and the
// arrows' middle above it.
constexpr glm::vec2 kBandPortrait{0, 150};
// Measured from the right edge: a band 760 wide centred at -420 spans -800 to -40, which leaves a
// margin of 40.
constexpr glm::vec2 kBandLandscape{-420, 150};
// The arrows' box is centred at 150 + 250 = 400, so its lower edge at 270 clears the band's top at
// 225.
constexpr float kArrowsAbove = 250.0f;

engine::Text& Label(engine::Node& node, float fontSize, std::string text) {
    auto& label = node.AddComponent<engine::Text>();
    label.fontSize = fontSize;
    label.color = Palette::Text;
    label.text = std::move(text);
    // Labels lie over the swipe area, so they must not catch the touch meant for it.
    label.raycastTarget = false;
    return label;
}

// "SWIPE UP" on a dark band at the bottom, with arrows rising above it: under the shot in
// portrait, in the lower right corner in landscape, where the shot leaves the screen free.
void BuildHint(engine::Node& container) {
    engine::Node& band = container.CreateChild("Hint");
    // The zero position is a placeholder; the layout entries below hold the real one for each
    // orientation.
    engine::UIRect& bandRect = ContentParts::Placed(band, {0.5f, 0.0f}, {0, 0}, kBandSize);
    ContentParts::AddImage(band, Palette::Panel.WithAlpha(0.8f), engine::BuiltInSprites::kRounded);
    Label(ContentParts::Stretched(band, "Text"), 76, "SWIPE UP");

    engine::Node& arrows = container.CreateChild("Arrows");
    engine::UIRect& arrowsRect = ContentParts::Placed(arrows, {0.5f, 0.0f}, {0, 0}, kArrowsSize);
    // The tween moves this inner node, not "Arrows", whose rect belongs to the layout. With both
    // on one rect, a change of orientation and the bob would overwrite each other.
    engine::Node& rise = ContentParts::Stretched(arrows, "Rise");
    engine::UIRect& riseRect = *rise.GetComponent<engine::UIRect>();
    // The lower arrow sits at -60 with alpha 0.6, the upper at 50 with full alpha. At 130 high and
    // 110 apart they overlap by 20.
    for (int i = 0; i < 2; ++i) {
        engine::Node& arrow = rise.CreateChild("Arrow");
        ContentParts::AddRect(arrow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60.0f + 110.0f * static_cast<float>(i)},
                              {150, 130});
        ContentParts::AddImage(arrow, Palette::Accent.WithAlpha(0.6f + 0.4f * static_cast<float>(i)),
                               engine::BuiltInSprites::kArrow);
    }
    arrows.GetScene()
        .Tweens()
        .AnchorPosY(riseRect, kArrowRise, kArrowRiseSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);

    auto& layout = container.AddComponent<OrientationLayout>();
    const glm::vec2 arrowsAbove{0.0f, kArrowsAbove};
    // Each entry holds a rect, then its portrait and its landscape placement as anchor, position
    // and size.
    layout.entries = {
        {&bandRect, {{0.5f, 0.0f}, kBandPortrait, kBandSize}, {{1.0f, 0.0f}, kBandLandscape, kBandSize}},
        {&arrowsRect, {{0.5f, 0.0f}, kBandPortrait + arrowsAbove, kArrowsSize},
         {{1.0f, 0.0f}, kBandLandscape + arrowsAbove, kArrowsSize}},
    };
}

engine::Text& BuildTorchCounter(engine::Node& container) {
    engine::Node& block = container.CreateChild("Torches");
    ContentParts::AddRect(block, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -170}, {300, 130});
    ContentParts::AddImage(block, Palette::Panel.WithAlpha(0.85f), engine::BuiltInSprites::kRounded);
    engine::Node& icon = block.CreateChild("Icon");
    ContentParts::AddRect(icon, {0.0f, 0.5f}, {0.0f, 0.5f}, {80, 0}, {96, 96});
    ContentParts::AddImage(icon, Palette::Text, ResourceIcons::Icon(ResourceType::Torch).Name().c_str());
    engine::Node& count = block.CreateChild("Count");
    // Stretched over the block but 120 narrower and shifted 60 right, so the number is centred in
    // the right 180 of the 300 units, beside the icon.
    ContentParts::AddRect(count, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {60, 0}, {-120, 0});
    return Label(count, 64, "x0");
}

}  // namespace

// The panel keeps pointers into the assets, so they must outlive it.
UIMiniGame& MiniGameContent::Build(engine::Node& canvas, GameAssets& assets) {
    engine::Node& owner = ContentParts::Stretched(canvas, "MiniGamePanel");
    auto& panel = owner.AddComponent<UIMiniGame>();
    panel.dependencyContainerSO = &assets.dependencyContainer;
    panel.playerStorageSO = &assets.playerStorage;

    engine::Node& container = ContentParts::Stretched(owner, "Container");
    panel.panelContainer = container.GetComponent<engine::UIRect>();
    // The whole screen takes the swipe; the pillar stays visible through it.
    engine::Node& area = ContentParts::Stretched(container, "SwipeArea");
    // The clear colour keeps the image unseen, yet it gives the event trigger on the same node a
    // surface to touch.
    ContentParts::AddImage(area, engine::Color::Clear(), "", true);
    panel.eventTrigger = &area.AddComponent<engine::EventTrigger>();
    BuildHint(container);
    panel.torchCountText = &BuildTorchCounter(container);
    container.SetActive(false);
    return panel;
}
