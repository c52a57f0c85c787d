/*
 * Exercises the info bar's buttons and its slides by raising their click actions and panel
 * requests. The fixture builds the bar on a canvas and listens to the two sound hooks, noting
 * requests in clicks and melodies. The on and off state lives in static SoundManager flags, which
 * TearDown sets back. Animated results are read after Seconds has run enough frames, while flags
 * and requests are read right after the raise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/GameAssets.h"
#include "content/InfoBarContent.h"
#include "effects/SoundManager.h"
#include "effects/SoundType.h"
#include "engine/events/Hook.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "ui/InfoBarController.h"
#include "ui/UIController.h"

namespace {

// The authored bar on a canvas with a fresh player record; sound requests are only recorded.
struct InfoBar : ::testing::Test {
    engine::Scene scene;
    GameAssets assets{std::make_unique<engine::PrefStore>(), scene.Time()};
    InfoBarController* bar = nullptr;
    // Each click request, with whether sounds were allowed when it came.
    std::vector<bool> clicks;
    // Counts requests for the main melody; other continuous sounds are ignored.
    int melodies = 0;

    void SetUp() override {
        assets.playerStorage.ConcretePlayerData.emplace();
        // Needs the record created just above, as the settings applied are the player's.
        assets.playerStorage.ApplyPlayerSettings();
        scene.Instantiate([&](engine::Node& root) {
            engine::Node& canvas = root.CreateChild("Canvas");
            canvas.AddComponent<engine::Canvas>();
            canvas.AddComponent<UIController>();
            InfoBarContent::Build(canvas, assets);
        });
        bar = scene.Root().GetComponentInChildren<InfoBarController>();
        // Stores the flag as it stands at the moment of the request, which shows whether a click
        // came before or after the toggle.
        SoundManager::PlaySomeSoundOnce.AddListener(this, [this](SoundType type) {
            if (type == SoundType::ButtonClick) clicks.push_back(SoundManager::CanPlaySounds);
        });
        SoundManager::PlaySomeSoundContinuous.AddListener(this, [this](SoundType type, std::function<bool()>) {
            if (type == SoundType::MainMelody) ++melodies;
        });
    }
    // The listeners capture this fixture, so they must be gone before it is destroyed. The two
    // flags are static, and a test that ends with one switched off would change the next.
    void TearDown() override {
        engine::HookBase::ClearAll();
        SoundManager::CanPlayMusic = SoundManager::CanPlaySounds = true;
    }
    // Runs 60 frames a second and drops a part frame: 0.4 gives 24 frames and 0.6 gives 36.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i)
            scene.Step(1.0f / 60.0f, 1.0f / 60.0f);
    }
    // Stays true while the panel slides out, so it tells that the panel is switched on, not that
    // it has arrived.
    bool PanelOpen() const { return bar->settingsPanel->GetNode().ActiveSelf(); }
};

// A click on the sound button requests its sound first and flips the flag second. Switching off is
// therefore still heard, and switching on comes too early to be.
TEST_F(InfoBar, TheClickSoundsBeforeTheToggleSoSwitchingSoundsOffClicksAndOnDoesNot) {
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
    bar->settingsButton->OnClickAction.Raise();
    bar->soundButton->OnClickAction.Raise();
    EXPECT_FALSE(SoundManager::CanPlaySounds);
    bar->soundButton->OnClickAction.Raise();
    EXPECT_TRUE(SoundManager::CanPlaySounds);
    // Settings button, sound off, sound on: the last click came while sounds were still off.
    EXPECT_EQ(clicks, (std::vector<bool>{true, true, false}));
}

// Music starts switched on, so the first click turns it off and the second turns it on; the melody
// is asked for on the second alone.
TEST_F(InfoBar, SwitchingMusicOnAsksForTheMelodyAndOffAsksForNothing) {
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
    bar->musicButton->OnClickAction.Raise();
    EXPECT_FALSE(SoundManager::CanPlayMusic);
    EXPECT_EQ(melodies, 0);
    bar->musicButton->OnClickAction.Raise();
    EXPECT_TRUE(SoundManager::CanPlayMusic);
    EXPECT_EQ(melodies, 1);
    EXPECT_TRUE(bar->IsMusicOn());
}

// The level-end screen leaves the bar and an open settings panel as they are. The three other
// screens hide the bar at once, but the panel needs its slide to finish first.
TEST_F(InfoBar, TheBarStaysForTheLevelEndAndLeavesForOtherScreensClosingItsPanel) {
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
    // Lets the bar's slide-in end, so that its height can be compared with the settled value.
    Seconds(0.6f);
    EXPECT_TRUE(bar->container->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->topBarContainer->AnchoredPosition().y, InfoBarController::kSettledTopY);
    bar->settingsButton->OnClickAction.Raise();
    Seconds(0.4f);
    ASSERT_TRUE(PanelOpen());
    EXPECT_FLOAT_EQ(bar->settingsPanel->AnchoredPosition().x, InfoBarController::kPanelShownX);

    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::LevelResult);
    EXPECT_TRUE(bar->container->ActiveSelf());
    EXPECT_TRUE(PanelOpen());
    for (UIPanelType other : {UIPanelType::UpgradeBuild, UIPanelType::MiniGame, UIPanelType::ChangeLocation}) {
        // The previous pass left the bar hidden and the panel closed, so both are brought back
        // before the next screen is tried.
        UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
        bar->SettingsDisplayStatus(true);
        Seconds(0.4f);
        UIController::ShowUIPanelAloneAction.Raise(other);
        EXPECT_FALSE(bar->container->ActiveSelf());
        // The panel slides out, and is switched off when the slide ends.
        EXPECT_TRUE(PanelOpen());
        // The 24 frames must cover the whole slide, since the panel is switched off at its end.
        Seconds(0.4f);
        EXPECT_FALSE(PanelOpen());
        EXPECT_FLOAT_EQ(bar->settingsPanel->AnchoredPosition().x, InfoBarController::kPanelHiddenX);
    }
}

}  // namespace
