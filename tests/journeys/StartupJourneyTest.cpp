/*
 * Watches a game start frame by frame and checks the order and timing of loading, what pausing
 * does, and what is saved and loaded again. SetUp may plant a saved text, then Open starts the
 * session, pins its clock and hooks a probe to the level start and panel requests. Run steps the
 * game and notes changes of the loading text and the moment the record appears. The tests compare
 * those notes, or end the session and read the store it leaves in the folder.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "content/GameAssets.h"
#include "core/GameManager.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "support/NewPlayerDocument.h"
#include "support/TempDir.h"
#include "ui/IInterfacePanel.h"
#include "ui/PromoPanelController.h"
#include "ui/UIController.h"

namespace {

// 2026-12-22 12:00:00 UTC as a file time.
constexpr std::int64_t kPinnedNow = 134107344000000000;

// Follows a new game frame by frame and notes when each start-up step happened.
struct StartupJourney : ::testing::Test {
    TempDir dir;
    std::optional<GameSession> session;
    std::vector<std::string> texts;
    // Game time in seconds at which each thing happened; -1 means not yet.
    double recordAt = -1;
    double levelStartAt = -1;
    double gameShownAt = -1;

    double promoShownAt = -1;
    std::string preset;  // saved text found at start, set by a derived fixture

    // Receives the game's events and writes their times into the fixture it points to.
    struct Probe {
        StartupJourney* owner;
        void OnLevelStart() { owner->levelStartAt = owner->Now(); }
        void OnPanelRequest(UIPanelType type) {
            // Just the first request counts, so a panel asked for again later does not move the
            // recorded time.
            if (type == UIPanelType::Game && owner->gameShownAt < 0) owner->gameShownAt = owner->Now();
            if (type == UIPanelType::Promo && owner->promoShownAt < 0) owner->promoShownAt = owner->Now();
        }
    } probe{this};

    void SetUp() override {
        // A derived fixture sets the text in its constructor, which runs before SetUp. It has to
        // be flushed before Open, so that the session finds it when it loads.
        if (!preset.empty()) {
            engine::PrefStore prefs(dir.Path());
            prefs.Set("_playerSave_template", preset);
            prefs.Flush();
        }
        Open();
    }
    void TearDown() override { session.reset(); }

    void Open() {
        GameSession::Options options;
        options.dataDir = dir.String();
        session.emplace(options);
        // The wall clock is pinned before the first step, which makes the times in the save
        // repeatable; one test compares the whole saved document.
        session->Scene().Time().SetUtcSource([] { return kPinnedNow; });
        texts.clear();
        recordAt = levelStartAt = gameShownAt = promoShownAt = -1;
        // Hooked up before the first step, so that the start-up events raised while stepping are
        // caught.
        GameManager::LevelStartAction.Add(&probe, &Probe::OnLevelStart);
        UIController::ShowUIPanelAloneAction.Add(&probe, &Probe::OnPanelRequest);
    }
    double Now() { return session->Scene().Time().Time(); }
    GameAssets& Assets() { return session->Assets(); }

    IInterfacePanel* Panel(UIPanelType type) {
        for (IInterfacePanel* p : UIController::InterfacePanels) {
            if (p->UIPanelType() == type) return p;
        }
        return nullptr;
    }
    // Needs the promo panel to be registered, so Run calls it after a step.
    engine::Text& LoadingText() {
        auto* promo = dynamic_cast<PromoPanelController*>(Panel(UIPanelType::Promo));
        return *promo->loadingText;
    }

    void Run(double seconds) {
        // Rounds to the nearest frame: 0.05 seconds gives 3.5, cut to 3 frames.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            session->Step(engine::Clock::kFixedStep, engine::Clock::kFixedStep);
            // A text is added when it differs from the last one, so the list holds the sequence of
            // texts and not one entry per frame.
            if (texts.empty() || texts.back() != LoadingText().text) texts.push_back(LoadingText().text);
            if (recordAt < 0 && Assets().playerStorage.ConcretePlayerData) recordAt = Now();
            // The flag must change in the very frame the level starts, neither earlier nor later.
            EXPECT_EQ(Assets().dependencyContainer.InGame, levelStartAt >= 0) << "at " << Now();
        }
    }
};

TEST_F(StartupJourney, LoadingPanelDrivesTheStartInOrder) {
    Run(0.05);
    ASSERT_NE(Panel(UIPanelType::Promo), nullptr);
    EXPECT_TRUE(Panel(UIPanelType::Promo)->IsShown());
    auto* promo = dynamic_cast<PromoPanelController*>(Panel(UIPanelType::Promo));
    EXPECT_EQ(promo->buildVersionText->text, "ver." + session->Scene().Application().version);

    Run(3.0);
    EXPECT_EQ(texts, (std::vector<std::string>{"Loading...", "Loading player...", "Generation world..."}));
    // The record comes 0.1 s after the panel shows; the level starts once the 2-s fill has completed
    // and the record is there; the game panel is asked for 0.3 s after that.
    EXPECT_NEAR(recordAt, promoShownAt + 0.1, 1e-3);
    // The level may start up to three frames after the fill ends, so between 2.0 and 2.05 seconds
    // after the panel shows. The small margin allows for rounding.
    EXPECT_GE(levelStartAt, promoShownAt + 2.0 - 1e-6);
    EXPECT_LE(levelStartAt, promoShownAt + 2.0 + 3.0 / 60.0);
    EXPECT_NEAR(gameShownAt, levelStartAt + 0.3, 1.0 / 60.0 + 1e-6);
    // The check above tolerates a frame either way; this one rules out an early request.
    EXPECT_GE(gameShownAt, levelStartAt + 0.3 - 1e-6);
    EXPECT_EQ(session->Scene().Application().targetFrameRate, 60);
    EXPECT_EQ(session->Scene().Application().vSyncCount, 0);
    EXPECT_FALSE(Panel(UIPanelType::Promo)->IsShown());
}

TEST_F(StartupJourney, PausingSavesAndResumingDoesNot) {
    // After one second the record is loaded but the two-second fill is still running, so the save
    // on pause does not wait for the level to start.
    Run(1.0);
    engine::PrefStore& prefs = Assets().Prefs();
    const std::string key = Assets().playerStorage.saveKeyString;
    EXPECT_EQ(prefs.Get(key), "");
    session->Pause(false);
    EXPECT_EQ(prefs.Get(key), "");
    session->Pause(true);
    EXPECT_NE(prefs.Get(key), "");
}

TEST_F(StartupJourney, APausedGameStandsStillAndResumesWhereItWas) {
    Run(3.0);
    session->Pause(true);
    const double pausedAt = Now();
    const double realAt = session->Scene().Time().RealTime();
    // Routines and tweens run on these clocks: neither moves.
    Run(2.0);
    EXPECT_DOUBLE_EQ(Now(), pausedAt);
    EXPECT_DOUBLE_EQ(session->Scene().Time().RealTime(), realAt);
    session->Pause(false);
    Run(0.5);
    // The pause leaves no gap: paused at 3.0, the clock reads 3.5 here and not 5.5.
    EXPECT_NEAR(Now(), pausedAt + 0.5, 1e-6);
}

TEST_F(StartupJourney, ANewPlayersFirstSaveIsTheDocumentOfANewRecord) {
    Run(3.0);
    const int witches = Assets().playerStorage.ConcretePlayerData->PlayerWorld.PlayerLevel.RemainingWitches;
    // Ending the session writes the save, so the store is opened after it. The witch count had to
    // be read while the record still existed.
    session.reset();
    engine::PrefStore prefs(dir.Path());
    EXPECT_EQ(prefs.Get("_playerSave_template"), NewPlayerDocument(witches, kPinnedNow, kNewHubCages, NewHubZones()));
    EXPECT_GT(witches, 1);
}

TEST_F(StartupJourney, ASecondStartLoadsWhatTheFirstSaved) {
    Run(3.0);
    // Changed in the live record without a pause, so the save made at the session's end has to
    // carry it.
    Assets().playerStorage.ConcretePlayerData->PlayerInventory.AddResource(ResourceType::Coin, 42);
    session.reset();
    Open();
    Run(3.0);
    ASSERT_TRUE(Assets().playerStorage.ConcretePlayerData);
    EXPECT_EQ(Assets().playerStorage.ConcretePlayerData->PlayerInventory.GetResourceCount(ResourceType::Coin),
              42);
}

// A store holding text that is no player document: the game still starts, as a new player, and the
// text stays in the store under its own key.
struct CorruptSaveJourney : StartupJourney {
    // The text breaks off inside a key, so it cannot be parsed.
    CorruptSaveJourney() { preset = "{\"playerInventory\":{\"inventoryItems\":[{\"<Count>k__Backi"; }
};

TEST_F(CorruptSaveJourney, LoadingFinishesWithANewPlayerAndKeepsTheUnreadableText) {
    Run(3.0);
    ASSERT_TRUE(Assets().playerStorage.ConcretePlayerData);
    EXPECT_GE(levelStartAt, 0.0) << "loading did not hang";
    EXPECT_EQ(Assets().playerStorage.ConcretePlayerData->PlayerWorld.PlayerLevel.WorldType,
              WorldType::Tutorial);
    session.reset();
    engine::PrefStore prefs(dir.Path());
    EXPECT_EQ(prefs.Get("_playerSave_template.corrupt"), preset);
    // Searching backwards from position 0 can match just at the start, so this tests the prefix:
    // the main key now holds a new record with an empty inventory.
    EXPECT_EQ(prefs.Get("_playerSave_template").rfind("{\"playerInventory\":{\"inventoryItems\":[]}", 0), 0u);
}

}  // namespace
