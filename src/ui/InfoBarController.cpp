/*
 * Panel changes arrive through a hook and decide whether the bar is shown or hidden; the settings
 * panel then opens and closes on its own button. The player record is the source of the three
 * settings, and the fields here are a working copy: opening the panel loads them, a toggle flips
 * one, and SetSettings writes all three back, applies and saves them, then reloads the buttons
 * from the record. The slides are tweens tied to the rect they move, so that a new slide can stop
 * an old one.
 */
#include "ui/InfoBarController.h"

#include "core/GameStorage.h"
#include "effects/SoundManager.h"
#include "effects/SoundType.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "persistence/PlayerStorage.h"
#include "ui/UIController.h"

namespace {

std::string SpriteOf(const engine::Button* button) {
    const engine::Image* image = button != nullptr ? button->GetNode().GetComponent<engine::Image>() : nullptr;
    return image != nullptr ? image->sprite : std::string();
}

// Clearing first leaves the given method as the button's only click listener, even if the button
// is bound again.
void Bind(engine::Button* button, InfoBarController* bar, void (InfoBarController::*click)()) {
    if (button == nullptr) return;
    button->OnClickAction.Clear();
    button->OnClickAction.Add(bar, click);
}

}  // namespace

void InfoBarController::Awake() {
    SettingsDisplayStatus(false);
    Bind(settingsButton, this, &InfoBarController::SettingsClick);
    Bind(musicButton, this, &InfoBarController::MusicClick);
    Bind(soundButton, this, &InfoBarController::SoundClick);
    Bind(vibrationButton, this, &InfoBarController::VibrationClick);
    // The sprites are read before GetSettings can run, because ShowToggle replaces a button's
    // sprite while its setting is off and needs the first one to restore it.
    musicSpriteDefault = SpriteOf(musicButton);
    soundSpriteDefault = SpriteOf(soundButton);
    vibrationSpriteDefault = SpriteOf(vibrationButton);
}

void InfoBarController::OnEnable() {
    // The bar stays hidden until a panel change asks for it.
    Hide();
    UIController::ShowUIPanelAloneAction.Add(this, &InfoBarController::ReactPanel);
}

void InfoBarController::OnDisable() {
    UIController::ShowUIPanelAloneAction.Remove(this, &InfoBarController::ReactPanel);
}

void InfoBarController::ReactPanel(UIPanelType panel) {
    if (panel == UIPanelType::None || panel == UIPanelType::LevelResult || panel == UIPanelType::Game) {
        Show(true);
    } else {
        Hide();
    }
}

void InfoBarController::Show(bool interactable) {
    // The slide plays only when the bar was hidden; a repeated call just updates whether the
    // settings button can be pressed.
    if (container != nullptr && !container->ActiveSelf()) {
        if (topBarContainer != nullptr) {
            // The bar drops in from above the screen and settles.
            engine::TweenEngine& tweens = GetScene().Tweens();
            tweens.KillTarget(topBarContainer);
            topBarContainer->SetAnchoredPosition({0.0f, kHiddenTopY});
            engine::UIRect* bar = topBarContainer;
            // The height goes from 200 to -50 in 0.4 seconds, then the completion starts a second
            // tween to -52 in 0.15 seconds. Both tweens name the bar as their target, so the
            // KillTarget above can find them.
            tweens.To([bar] { return bar->AnchoredPosition().y; },
                      [bar](float y) { bar->SetAnchoredPosition({bar->AnchoredPosition().x, y}); }, kShownTopY,
                      kSlideInSeconds)
                .SetTarget(bar)
                .OnComplete([this, bar] {
                    GetScene()
                        .Tweens()
                        .To([bar] { return bar->AnchoredPosition().y; },
                            [bar](float y) { bar->SetAnchoredPosition({bar->AnchoredPosition().x, y}); },
                            kSettledTopY, kSettleSeconds)
                        .SetTarget(bar);
                });
        }
    }
    if (container != nullptr) container->SetActive(true);
    if (settingsButton != nullptr) settingsButton->interactable = interactable;
}

void InfoBarController::Hide() {
    if (container != nullptr) container->SetActive(false);
    // The settings panel is closed along with the bar, so the bar comes back without it open.
    SettingsDisplayStatus(false);
}

float InfoBarController::InteractSeconds() const {
    return gameStorageSO != nullptr ? gameStorageSO->GameBaseParameters().timeToInteractUI : 0.3f;
}

void InfoBarController::SettingsDisplayStatus(bool active) {
    // This records what was asked for, not where the panel is, so it changes before the slide has
    // run. Without a panel it stays false.
    settingsOpen = active && settingsPanel != nullptr;
    if (settingsPanel == nullptr) return;
    engine::TweenEngine& tweens = GetScene().Tweens();
    engine::UIRect* panel = settingsPanel;
    if (!active) {
        // The panel's node is switched off only when the slide ends, so the panel remains visible
        // on its way out.
        tweens.AnchorPosX(*panel, kPanelHiddenX, InteractSeconds()).OnComplete([panel] {
            panel->GetNode().SetActive(false);
        });
        return;
    }
    panel->SetAnchoredPosition({kPanelHiddenX, panel->AnchoredPosition().y});
    panel->GetNode().SetActive(true);
    // The toggles are brought up to date before the slide in starts, so the panel never appears
    // with old values.
    GetSettings();
    // A slide back may still be running, and its completion would switch off the panel that has
    // just been opened.
    tweens.KillTarget(panel);
    tweens.AnchorPosX(*panel, kPanelShownX, InteractSeconds());
}

void InfoBarController::ShowToggle(engine::Button* button, engine::Image* offMark, const std::string& onSprite,
                                   bool on) {
    // The mark must be active exactly when the setting is off, so being equal to `on` means it is
    // in the wrong state; otherwise the node is left alone.
    if (offMark != nullptr && offMark->GetNode().ActiveSelf() == on) offMark->GetNode().SetActive(!on);
    engine::Image* look = button != nullptr ? button->GetNode().GetComponent<engine::Image>() : nullptr;
    // Without an off mark there is no other sprite to wear, so the button keeps its normal one.
    if (look != nullptr) look->sprite = on ? onSprite : (offMark != nullptr ? offMark->sprite : onSprite);
}

void InfoBarController::GetSettings() {
    if (playerStorageSO == nullptr || !playerStorageSO->ConcretePlayerData) {
        engine::Log::Warning("InfoBarController: no player record to show the settings of");
        return;
    }
    const PlayerData& record = *playerStorageSO->ConcretePlayerData;
    ShowToggle(musicButton, imageMusicOff, musicSpriteDefault, record.IsMusicOn);
    ShowToggle(soundButton, imageSoundOff, soundSpriteDefault, record.IsSoundOn);
    ShowToggle(vibrationButton, imageVibrationOff, vibrationSpriteDefault, record.IsVibrationOn);
    // The copies must match the record, since the next click flips the copy and not the record
    // itself.
    isMusicOn = record.IsMusicOn;
    isSoundOn = record.IsSoundOn;
    isVibrationOn = record.IsVibrationOn;
}

void InfoBarController::SetSettings() {
    if (playerStorageSO == nullptr || !playerStorageSO->ConcretePlayerData) {
        engine::Log::Warning("InfoBarController: no player record to keep the settings in");
        return;
    }
    PlayerData& record = *playerStorageSO->ConcretePlayerData;
    // All three are written whichever toggle was pressed, so the other two copies must already
    // hold the record's values; opening the panel sees to that.
    record.IsSoundOn = isSoundOn;
    record.IsVibrationOn = isVibrationOn;
    record.IsMusicOn = isMusicOn;
    playerStorageSO->ApplyPlayerSettings();
    // Written at once: a game killed before its next save keeps the player's choice.
    playerStorageSO->SavePlayer();
    if (isMusicOn) SoundManager::PlaySomeSoundContinuous.Raise(SoundType::MainMelody, [] { return true; });
    GetSettings();
}

void InfoBarController::PlayClick() {
    SoundManager::PlaySomeSoundOnce.Raise(SoundType::ButtonClick);
}

void InfoBarController::SettingsClick() {
    PlayClick();
    // A press while the panel slides back brings it out again.
    SettingsDisplayStatus(!settingsOpen);
}

void InfoBarController::MusicClick() {
    PlayClick();
    isMusicOn = !isMusicOn;
    SetSettings();
}

void InfoBarController::SoundClick() {
    PlayClick();
    isSoundOn = !isSoundOn;
    SetSettings();
}

void InfoBarController::VibrationClick() {
    PlayClick();
    isVibrationOn = !isVibrationOn;
    SetSettings();
}
