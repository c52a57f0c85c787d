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
#include "ui/SettingsFocus.h"

namespace {

using glm::vec2;

constexpr vec2 kBarSize{200.0f, 130.0f};
constexpr vec2 kSettingsButtonSize{120.0f, 120.0f};
constexpr vec2 kPanelSize{200.0f, 480.0f};
constexpr vec2 kToggleSize{180.0f, 130.0f};
constexpr float kPanelTop = -150.0f;
constexpr float kToggleSpacing = 150.0f;
constexpr vec2 kPillSize{100.0f, 46.0f};
constexpr float kPillY = 34.0f;  // above the toggle's bottom edge
constexpr float kPillFontSize = 28.0f;
constexpr float kCaptionY = -36.0f;  // below the toggle's top edge
constexpr float kCaptionFontSize = 32.0f;
constexpr vec2 kFocusFrameGrowth{28.0f, 28.0f};
// A light grey: the dark caption reads on it as well as on the accent.
constexpr engine::Color kOffFill = engine::Color::Hex(0xB4AEC4);

engine::Text& Caption(engine::Node& parent, std::string text, float size) {
    engine::Node& node = ContentParts::Stretched(parent, "Caption");
    auto& label = node.AddComponent<engine::Text>();
    label.fontSize = size;
    label.color = Palette::TextDark;
    label.text = std::move(text);
    label.alignment = engine::TextAnchor::MiddleCenter;
    // The caption covers its whole parent, so it must let touches through to the button's image
    // underneath.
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

// A toggle keeps its caption readable either way: on, the accent fill with a dark "ON" pill; off,
// a grey fill with a red outline and a red "OFF" pill. The off mark covers the on look, and the
// caption is drawn last, over both.
engine::Button& Toggle(engine::Node& panel, const char* name, const char* caption, int row, engine::Image*& offMark) {
    engine::Node& node = panel.CreateChild(name);
    ContentParts::AddRect(node, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -85.0f - kToggleSpacing * static_cast<float>(row)},
                          kToggleSize);
    ContentParts::AddImage(node, Palette::Accent, engine::BuiltInSprites::kRounded, true);
    auto pill = [](engine::Node& parent, const char* text, engine::Color fill, engine::Color ink) {
        engine::Node& state = parent.CreateChild("State");
        ContentParts::Placed(state, {0.5f, 0.0f}, {0.0f, kPillY}, kPillSize);
        ContentParts::AddImage(state, fill, engine::BuiltInSprites::kRounded);
        ContentParts::AddLabel(ContentParts::Stretched(state, "Label"), kPillFontSize, ink, text);
    };
    pill(node, "ON", Palette::TextDark, Palette::Accent);
    engine::Node& off = ContentParts::Stretched(node, "Off");
    offMark = &ContentParts::AddImage(off, kOffFill, engine::BuiltInSprites::kRounded);
    ContentParts::AddImage(ContentParts::Stretched(off, "Outline"), Palette::Warning,
                           engine::BuiltInSprites::kRoundedOutline);
    pill(off, "OFF", Palette::Warning, Palette::Text);
    off.SetActive(false);
    engine::Node& top = node.CreateChild("Caption");
    ContentParts::Placed(top, {0.5f, 1.0f}, {0.0f, kCaptionY}, {kToggleSize.x, 50.0f});
    Caption(top, caption, kCaptionFontSize);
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

    // The keyboard's and the gamepad's focus: the shop's bright frame, a little larger than the toggle.
    engine::Node& frame = root.CreateChild("FocusFrame");
    ContentParts::AddRect(frame, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0, 0}, kFocusFrameGrowth);
    ContentParts::AddImage(frame, Palette::Text, engine::BuiltInSprites::kRoundedOutline);
    auto& focus = root.AddComponent<SettingsFocus>();
    focus.bar = &controller;
    focus.focusFrame = &frame;
}
