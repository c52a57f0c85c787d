#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/BrowserHost.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/HeadlessHost.h"
#include "app/QuitSignal.h"
#include "app/RunReport.h"
#include "app/WindowHost.h"
#include "content/GameAssets.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Version.h"
#include "engine/prefs/PrefStore.h"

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

    QuitSignal::Install();
    const bool screenshot = !line->screenshotFile.empty();
    const bool windowed = !line->headless && (WindowHost::DisplayAvailable() || screenshot);
    GameSession::Options options;
    options.dataDir = line->dataDir;
    // Without a display nobody can play, so the game plays itself.
    options.autoplay = line->autoplay || (!line->headless && !windowed);
    GameSession session(options);
    const engine::PrefStore& prefs = session.Assets().Prefs();
    if (prefs.FolderTaken()) {
        std::cerr << "pyrehunt: " << prefs.FolderProblem() << "; not starting\n";
        return 3;
    }
    if (!line->inputFile.empty()) session.Input().SetReplay(std::move(script));
    nlohmann::ordered_json report;
    if (windowed) {
        WindowHost host;
        WindowHost::Options windowOptions;
        windowOptions.seconds = line->seconds;
        windowOptions.screenshotFile = line->screenshotFile;
        windowOptions.screenshotAt = line->screenshotAt;
        // The report is taken just before the session quits, while its panels still exist.
        WindowHost::Target target{&session.Scene(), [&](float dt, float realDt) { session.Step(dt, realDt); },
                                  [&](bool paused) { session.Pause(paused); },
                                  [&] {
                                      if (!session.HasQuit())
                                          report = RunReport::Build(session, host.Stats(),
                                                                    host.SimulatedSeconds());
                                      session.Quit();
                                  },
                                  [&] { return session.HasQuit(); }};
        const int status = host.Run(target, windowOptions);
        if (status != 0) return status;
    } else {
        if (!line->headless) std::cerr << "pyrehunt: no display found; running headless\n";
        HeadlessHost host;
        host.Run(session, line->seconds);
        report = RunReport::Build(session, host.Stats(), host.SimulatedSeconds());
        session.Quit();
    }
    if (!line->reportFile.empty() && !RunReport::Write(line->reportFile, report)) return 1;
    if (prefs.HasUnsavedChanges()) {
        std::cerr << "pyrehunt: the progress of this run could not be saved to " << prefs.FilePath().string()
                  << "\n";
        return 1;
    }
    return 0;
}
