#include "content/InfoBarContent.h"

#include <string>

#include "content/ContentParts.h"
#include "content/GameAssets.h"
#include "content/Palette.h"
#include "engine/render/BuiltInSprites.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "ui/HudRect.h"
#include "ui/InfoBarController.h"

namespace {

using glm::vec2;

constexpr vec2 kBarSize{200.0f, 130.0f};
constexpr vec2 kSettingsButtonSize{120.0f, 120.0f};
constexpr vec2 kPanelSize{200.0f, 480.0f};
constexpr vec2 kToggleSize{180.0f, 130.0f};
constexpr float kPanelTop = -150.0f;
constexpr float kToggleSpacing = 150.0f;

engine::Text& Caption(engine::Node& parent, std::string text, float size) {
    engine::Node& node = ContentParts::Stretched(parent, "Caption");
    auto& label = node.AddComponent<engine::Text>();
    label.fontSize = size;
    label.color = Palette::TextDark;
    label.text = std::move(text);
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

// Three bars on a round button: the settings.
engine::Button& SettingsButton(engine::Node& bar) {
    engine::Node& node = bar.CreateChild("SettingsButton");
    ContentParts::AddRect(node, {0.0f, 0.5f}, {0.0f, 0.5f}, {90.0f, 0.0f}, kSettingsButtonSize);
    ContentParts::AddImage(node, Palette::Accent, engine::BuiltInSprites::kCircle, true);
    for (int i = -1; i <= 1; ++i) {
        engine::Node& line = node.CreateChild("Line");
        ContentParts::AddRect(line, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 22.0f * static_cast<float>(i)}, {60, 10});
        ContentParts::AddImage(line, Palette::TextDark, engine::BuiltInSprites::kRounded);
    }
    node.AddComponent<HudRect>();
    return node.AddComponent<engine::Button>();
}

// A toggle: filled while on; while off it shows only its frame, and the red frame of its off mark.
engine::Button& Toggle(engine::Node& panel, const char* name, const char* caption, int row, engine::Image*& offMark) {
    engine::Node& node = panel.CreateChild(name);
    ContentParts::AddRect(node, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -85.0f - kToggleSpacing * static_cast<float>(row)},
                          kToggleSize);
    ContentParts::AddImage(node, Palette::Accent, engine::BuiltInSprites::kRounded, true);
    Caption(node, caption, 34);
    engine::Node& off = ContentParts::Stretched(node, "Off");
    offMark = &ContentParts::AddImage(off, Palette::Warning, engine::BuiltInSprites::kRoundedOutline);
    engine::Node& strike = off.CreateChild("Strike");
    ContentParts::AddRect(strike, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {150, 10});
    strike.SetLocalEulerAngles({0.0f, 0.0f, 25.0f});
    ContentParts::AddImage(strike, Palette::Warning, engine::BuiltInSprites::kRounded);
    off.SetActive(false);
    return node.AddComponent<engine::Button>();
}

}  // namespace

void InfoBarContent::Build(engine::Node& canvas, GameAssets& assets) {
    engine::Node& root = canvas.CreateChild("InfoBar");
    ContentParts::AddRect(root, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::Node& container = root.CreateChild("Container");
    ContentParts::AddRect(container, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0, 0}, {0, 0});

    engine::Node& bar = container.CreateChild("TopBar");
    engine::UIRect& barRect =
        ContentParts::AddRect(bar, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {0, InfoBarController::kHiddenTopY}, kBarSize);

    engine::Node& panel = bar.CreateChild("SettingsPanel");
    engine::UIRect& panelRect = ContentParts::AddRect(panel, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f},
                                                      {InfoBarController::kPanelHiddenX, kPanelTop}, kPanelSize);
    ContentParts::AddImage(panel, Palette::Panel.WithAlpha(0.92f), engine::BuiltInSprites::kRounded, true);
    engine::Node& content = ContentParts::Stretched(panel, "Content");

    auto& controller = root.AddComponent<InfoBarController>();
    controller.playerStorageSO = &assets.playerStorage;
    controller.gameStorageSO = &assets.gameStorage;
    controller.container = &container;
    controller.topBarContainer = &barRect;
    controller.settingsPanel = &panelRect;
    controller.settingsContainer = content.GetComponent<engine::UIRect>();
    controller.musicButton = &Toggle(content, "MusicButton", "MUSIC", 0, controller.imageMusicOff);
    controller.soundButton = &Toggle(content, "SoundButton", "SOUND", 1, controller.imageSoundOff);
    controller.vibrationButton = &Toggle(content, "VibrationButton", "VIBRATE", 2, controller.imageVibrationOff);
    // Over the panel, so that it stays the one place to tap while the panel slides under it.
    controller.settingsButton = &SettingsButton(bar);
}
