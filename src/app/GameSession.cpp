/*
 * Owns one game from its preference store to its teardown. The constructor seeds the random
 * generators, builds the content and then attaches the helpers that watch or drive it; Step
 * advances them in a fixed order, and Quit takes them apart once. After Quit the other calls that
 * drive the game do nothing, while the assets and counters stay alive.
 */
#include "app/GameSession.h"

#include "content/GameAssets.h"
#include "core/DependencyContainer.h"
#include "content/GameContent.h"
#include "content/HubContent.h"
#include "engine/events/Hook.h"
#include "engine/platform/Version.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/UserDataFolder.h"
#include "hero/PlayerController.h"
#include "persistence/SaveScheduler.h"
#include "ui/FocusRing.h"
#include "ui/UIController.h"
#include "upgrades/UIUpgradeBuild.h"

std::unique_ptr<engine::PrefStore> GameSession::OpenPrefs(const Options& options) {
    if (options.inMemoryPrefs) return std::make_unique<engine::PrefStore>();
    const std::string& dataDir = options.dataDir;
    const std::filesystem::path folder =
        dataDir.empty() ? engine::UserDataFolder::Get() : std::filesystem::path(dataDir);
    // Without a usable folder the game still runs, on a store that is kept in memory only.
    if (folder.empty()) return std::make_unique<engine::PrefStore>();
    return std::make_unique<engine::PrefStore>(folder);
}

GameSession::GameSession(const Options& options) : GameSession(options, OpenPrefs(options)) {}

GameSession::GameSession(const Options& options, std::unique_ptr<engine::PrefStore> prefs)
    : assets(std::make_unique<GameAssets>(std::move(prefs), scene.Time())) {
    // Seeding comes before GameContent::Build so that random draws made while building already
    // follow the seed.
    scene.Rng().InitState(options.seed);
    DependencyContainer::SeedShuffles(options.seed);
    scene.Application().version = engine::kApplicationVersion;
    content = GameContent::Build(scene, *assets);
    counters = std::make_unique<PlayCounters>(content.hero != nullptr ? content.hero->Harpoon() : nullptr,
                                              assets->playerStorage,
                                              content.hub != nullptr ? &content.hub->GetNode() : nullptr);
    if (options.autoplay) autopilot = std::make_unique<Autopilot>(scene, input, assets->dependencyContainer);
    saveScheduler = std::make_unique<SaveScheduler>(assets->playerStorage);
}

GameSession::~GameSession() {
    Quit();
}

void GameSession::Step(float dt, float realDt) {
    if (quit || paused) return;
    // The autopilot acts before the scene steps, so its input is there for this frame; the save
    // scheduler runs last and sees the finished frame.
    if (autopilot) autopilot->Step();
    scene.Step(dt, realDt);
    saveScheduler->AfterFrame(dt);
}

void GameSession::Pause(bool value) {
    if (quit) return;
    paused = value;
    scene.ApplicationPause(value);
}

bool GameSession::Back() {
    if (quit) return false;
    // The back key closes the upgrade shop and an open settings bar; play itself ignores it.
    if (FocusRing::Top(scene) != nullptr) {
        // The press is only queued; the panel is not closed here.
        input.QueueBack();
        return true;
    }
    for (const IInterfacePanel* panel : UIController::InterfacePanels) {
        const auto* shop = dynamic_cast<const UIUpgradeBuild*>(panel);
        if (shop != nullptr && shop->IsShown()) {
            input.QueueBack();
            return true;
        }
    }
    return false;
}

void GameSession::Quit() {
    if (quit) return;
    // Set first, so a call back into Quit, Step or Pause during the teardown returns at once.
    quit = true;
    scene.ApplicationQuit();
    scene.DestroyAll();
    // The built content holds pointers to scene objects, which DestroyAll has just ended.
    content = {};
    autopilot.reset();
    saveScheduler.reset();
    // Static lists and hooks live for the process; a finished game leaves none of its objects there.
    engine::HookBase::ClearAll();
    UIController::InterfacePanels.clear();
}
