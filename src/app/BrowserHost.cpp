#include "app/BrowserHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/RunReport.h"
#include "app/WindowHost.h"
#include "content/GameAssets.h"
#include "engine/prefs/PrefStore.h"

namespace {

// Lives from Start to the end of the page: the browser calls back into it.
struct Browser {
    std::unique_ptr<GameSession> session;
    WindowHost host;
    bool running = false;
    bool firstFrameTold = false;
    std::string report;  // kept when the game quits, so the page can still read it
    std::string text;    // the last answer handed to the page
};

Browser* browser = nullptr;

std::string ReportNow() {
    if (browser->session->HasQuit()) return browser->report;
    return RunReport::Build(*browser->session, browser->host.Stats(), browser->host.SimulatedSeconds()).dump();
}

void End() {
    emscripten_cancel_main_loop();
    browser->running = false;
    int status = browser->host.Close();
    if (browser->session->Assets().Prefs().HasUnsavedChanges()) status = 1;
    EM_ASM({ if (Module.pyrehuntEnded) Module.pyrehuntEnded($0); }, status);
}

void OnAnimationFrame() {
    if (!browser->host.Frame()) {
        End();
        return;
    }
    if (!browser->firstFrameTold && browser->host.FramesDrawn() > 0) {
        browser->firstFrameTold = true;
        EM_ASM({ if (Module.pyrehuntFirstFrame) Module.pyrehuntFirstFrame(); });
    }
}

}  // namespace

int BrowserHost::Start(const CommandLine& line) {
    browser = new Browser();
    GameSession::Options options;
    options.dataDir = line.dataDir.empty() ? kDataFolder : line.dataDir;
    options.autoplay = line.autoplay;
    browser->session = std::make_unique<GameSession>(options);
    GameSession& session = *browser->session;
    // Each commit reaches the page, which writes the folder to IndexedDB in one transaction.
    session.Assets().Prefs().SetCommittedAction([] {
        EM_ASM({ if (Module.pyrehuntPersist) Module.pyrehuntPersist(); });
    });

    WindowHost::Options windowOptions;
    windowOptions.seconds = line.seconds;
    windowOptions.pauseOnFocusLoss = false;
    // At two device pixels to the CSS pixel and more (every phone) edges are fine without it, and
    // multisampling that many pixels is what costs a phone's GPU (or a software renderer) the most.
    const double pixelRatio = emscripten_get_device_pixel_ratio();
    if (pixelRatio >= 2.0) windowOptions.multisamples = 0;
    // At three device pixels to the CSS pixel the world drawn at three quarters still has more
    // pixels than a two-ratio screen shows, and a phone's GPU fills 0.56 of them; the interface and
    // its text stay at the full size.
    if (pixelRatio >= 3.0) windowOptions.renderScale = 0.75f;
    if (line.msaa) windowOptions.multisamples = *line.msaa;
    if (line.renderScale) windowOptions.renderScale = static_cast<float>(*line.renderScale);
    WindowHost::Target target{&session.Scene(), [&session](float dt, float realDt) { session.Step(dt, realDt); },
                              [&session](bool paused) { session.Pause(paused); },
                              [&session] {
                                  // Taken just before the quit, while the panels still exist.
                                  if (!session.HasQuit()) browser->report = ReportNow();
                                  session.Quit();
                              },
                              [&session] { return session.HasQuit(); }};
    if (!browser->host.Open(target, windowOptions)) {
        browser->host.Close();
        EM_ASM({ if (Module.pyrehuntEnded) Module.pyrehuntEnded(1); });
        return 1;
    }
    browser->running = true;
    // 0 frames per second: the browser's animation frames, which stop while the page is hidden.
    emscripten_set_main_loop(OnAnimationFrame, 0, false);
    return 0;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE int pyrehunt_pause(int hidden) {
    if (browser == nullptr || !browser->running) return 0;
    browser->host.SetPaused(hidden != 0);
    return 1;
}

EMSCRIPTEN_KEEPALIVE int pyrehunt_back() {
    if (browser == nullptr || !browser->running) return 0;
    return browser->session->Back() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* pyrehunt_report() {
    if (browser == nullptr) return "null";
    browser->text = ReportNow();
    return browser->text.c_str();
}

// Starts the frame figures afresh, for a measurement of play alone (after loading).
EMSCRIPTEN_KEEPALIVE void pyrehunt_reset_stats() {
    if (browser != nullptr) browser->host.ResetStats();
}

EMSCRIPTEN_KEEPALIVE const char* pyrehunt_stats() {
    if (browser == nullptr) return "null";
    const WindowHost& host = browser->host;
    const FrameStats& stats = host.Stats();
    nlohmann::ordered_json out;
    out["frames"] = host.FramesDrawn();
    out["drawingBuffer"] = {host.DrawableSize().x, host.DrawableSize().y};
    out["worldBuffer"] = {host.WorldSize().x, host.WorldSize().y};
    out["cssSize"] = {host.WindowSize().x, host.WindowSize().y};
    out["frameMs"] = {{"p50", stats.Percentile(50)},
                      {"p95", stats.Percentile(95)},
                      {"p99", stats.Percentile(99)},
                      {"max", stats.Max()}};
    out["simulatedSeconds"] = host.SimulatedSeconds();
    browser->text = out.dump();
    return browser->text.c_str();
}

}  // extern "C"
