#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/BrowserHost.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/HeadlessHost.h"
#include "app/QuitSignal.h"
#include "app/RunReport.h"
#include "app/WindowHost.h"
#include "app/WindowPlacement.h"
#include "content/GameAssets.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Version.h"
#include "engine/prefs/PrefStore.h"

namespace {

// Status of a run that found no display and was not told to play without one.
constexpr int kNoDisplayStatus = 4;

// An autopilot run without --data-dir plays in a fresh folder under the temp directory, removed at
// exit, so a demo never overwrites a player's real progress.
class ScratchFolder {
public:
    bool Make(std::string& error) {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) {
            error = "no temporary folder for the autopilot's save: " + ec.message();
            return false;
        }
        std::string pattern = (base / "pyrehunt-autoplay-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            error = "could not make a temporary folder for the autopilot's save under " + base.string();
            return false;
        }
        path = pattern;
        return true;
    }
    ~ScratchFolder() {
        if (path.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

// Where the window opens: as the last run left it, unless the command line says otherwise. A screenshot
// shows the default or the asked size, whatever a player last did.
WindowPlacement ChoosePlacement(const CommandLine& line, const engine::PrefStore& prefs) {
    WindowPlacement placement;
    if (line.screenshotFile.empty()) placement = WindowPlacement::Remembered(prefs, placement);
    if (line.window) {
        placement.size = *line.window;
        placement.fullscreen = false;
    }
    if (line.fullscreen) placement.fullscreen = true;
    return placement;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::cerr << "pyrehunt: " << error << "\n" << CommandLine::Usage();
        return 2;
    }
    if (line->help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (line->version) {
        std::cout << "pyrehunt " << engine::kApplicationVersion << "\n";
        return 0;
    }

#ifdef __EMSCRIPTEN__
    // The page owns the loop: the game runs on in its animation frames after main returns.
    return BrowserHost::Start(*line);
#endif

    engine::InputScript script;
    if (!line->inputFile.empty() && !engine::InputScript::Load(line->inputFile, script, error)) {
        std::cerr << "pyrehunt: " << error << "\n";
        return 2;
    }

    const bool screenshot = !line->screenshotFile.empty();
    const bool windowed = !line->headless && (WindowHost::DisplayAvailable() || screenshot);
    if (!windowed && !line->headless && !line->autoplay) {
        std::cerr << "pyrehunt: no display found (DISPLAY and WAYLAND_DISPLAY are unset, or no screen "
                     "answers), so there is no window to play in.\n"
                     "  Start it from a desktop session, or ask for a run without one: --autoplay (the "
                     "autopilot plays), --headless (nobody plays), --screenshot FILE (renders offscreen).\n";
        return kNoDisplayStatus;
    }

    // Declared before the session, so the folder outlives the store that writes into it.
    ScratchFolder scratch;
    GameSession::Options options;
    options.dataDir = line->dataDir;
    options.autoplay = line->autoplay;
    if (line->autoplay && line->dataDir.empty()) {
        if (!scratch.Make(error)) {
            std::cerr << "pyrehunt: " << error << "\n";
            return 1;
        }
        options.dataDir = scratch.Path().string();
        std::cerr << "pyrehunt: the autopilot plays a new game in " << options.dataDir
                  << " (removed at exit); the real save is left alone (--data-dir DIR keeps a run)\n";
    }
    QuitSignal::Install();
    // The store first: a folder another run holds stops the launch before anything is built, and the
    // window's placement is read before the game is built beside the opening window.
    std::unique_ptr<engine::PrefStore> store = GameSession::OpenPrefs(options);
    engine::PrefStore& prefs = *store;
    if (prefs.FolderTaken()) {
        std::cerr << "pyrehunt: " << prefs.FolderProblem() << "; not starting\n";
        return 3;
    }
    std::unique_ptr<GameSession> session;
    auto build = [&] {
        session = std::make_unique<GameSession>(options, std::move(store));
        if (!line->inputFile.empty()) session->Input().SetReplay(std::move(script));
    };
    nlohmann::ordered_json report;
    if (windowed) {
        WindowHost host;
        WindowHost::Options windowOptions;
        windowOptions.seconds = line->seconds;
        windowOptions.screenshotFile = line->screenshotFile;
        windowOptions.screenshotAt = line->screenshotAt;
        const WindowPlacement placement = ChoosePlacement(*line, prefs);
        windowOptions.width = placement.size.x;
        windowOptions.height = placement.size.y;
        windowOptions.fullscreen = placement.fullscreen;
        if (line->msaa) windowOptions.multisamples = *line->msaa;
        if (line->renderScale) windowOptions.renderScale = static_cast<float>(*line->renderScale);
        // The game is built on a worker while the window opens. The report is taken just before
        // the session quits, while its panels still exist.
        auto buildTarget = [&] {
            build();
            return WindowHost::Target{&session->Scene(),
                                      [&](float dt, float realDt) { session->Step(dt, realDt); },
                                      [&](bool paused) { session->Pause(paused); },
                                      [&] {
                                          if (!session->HasQuit())
                                              report = RunReport::Build(*session, host.Stats(),
                                                                        host.SimulatedSeconds());
                                          session->Quit();
                                      },
                                      [&] { return session->HasQuit(); }};
        };
        const int status = host.Run(buildTarget, windowOptions);
        if (status != 0) return status;
        if (!screenshot) {
            host.Placement().Remember(prefs);
            prefs.Flush();
        }
    } else {
        if (!line->headless) std::cerr << "pyrehunt: no display found; the autopilot plays headless\n";
        build();
        HeadlessHost host;
        host.Run(*session, line->seconds);
        report = RunReport::Build(*session, host.Stats(), host.SimulatedSeconds());
        session->Quit();
    }
    if (!line->reportFile.empty() && !RunReport::Write(line->reportFile, report)) return 1;
    if (prefs.HasUnsavedChanges()) {
        std::cerr << "pyrehunt: the progress of this run could not be saved to " << prefs.FilePath().string()
                  << "\n";
        return 1;
    }
    return 0;
}
