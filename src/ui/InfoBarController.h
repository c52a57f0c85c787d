#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "ui/UIPanelType.h"

namespace engine {
class Button;
class Image;
class Node;
class UIRect;
}  // namespace engine
class GameStorage;
class PlayerStorage;

// The top bar over the head-up display and the level-end screen. Its settings button slides in a
// panel with three toggles (music, sound effects, vibration); a toggle changes the player record,
// applies it at once and writes the record to storage, so that a kill right after keeps it.
class InfoBarController : public engine::Component {
public:
    static constexpr float kHiddenTopY = 200.0f;
    static constexpr float kShownTopY = -50.0f;
    static constexpr float kSettledTopY = -52.0f;
    static constexpr float kSlideInSeconds = 0.4f;
    static constexpr float kSettleSeconds = 0.15f;
    static constexpr float kPanelHiddenX = -200.0f;
    static constexpr float kPanelShownX = 45.0f;

    PlayerStorage* playerStorageSO = nullptr;
    GameStorage* gameStorageSO = nullptr;
    engine::Node* container = nullptr;
    engine::Button* settingsButton = nullptr;
    engine::UIRect* topBarContainer = nullptr;
    engine::Button* musicButton = nullptr;
    engine::Button* soundButton = nullptr;
    engine::Button* vibrationButton = nullptr;
    engine::Image* imageMusicOff = nullptr;
    engine::Image* imageSoundOff = nullptr;
    engine::Image* imageVibrationOff = nullptr;
    engine::UIRect* settingsPanel = nullptr;
    engine::UIRect* settingsContainer = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ReactPanel(UIPanelType panel);
    void Show(bool interactable);
    void Hide();
    void SettingsDisplayStatus(bool active);
    void GetSettings();
    void SetSettings();

    bool IsMusicOn() const { return isMusicOn; }
    bool IsSoundOn() const { return isSoundOn; }
    bool IsVibrationOn() const { return isVibrationOn; }
    // The settings panel is shown or sliding in; false from the moment it starts to slide back.
    bool SettingsOpen() const { return settingsOpen; }

private:
    void SettingsClick();
    void MusicClick();
    void SoundClick();
    void VibrationClick();
    static void PlayClick();
    // The off mark shows and the toggle wears the off mark's sprite while the setting is off.
    static void ShowToggle(engine::Button* button, engine::Image* offMark, const std::string& onSprite, bool on);
    float InteractSeconds() const;

    bool isSoundOn = true;
    bool isMusicOn = true;
    bool isVibrationOn = true;
    bool settingsOpen = false;
    std::string musicSpriteDefault;
    std::string soundSpriteDefault;
    std::string vibrationSpriteDefault;
};
