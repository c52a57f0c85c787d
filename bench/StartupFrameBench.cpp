#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "engine/nav/NavMeshBaker.h"
#include "engine/render/Font.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/ui/Screen.h"

namespace {

// One logic frame of the game right after start-up: the loading panel's bar and routines running,
// the record loaded, the world prepared. Runs on an in-memory preference store.
void BM_StartupSceneFrame(benchmark::State& state) {
    GameSession::Options options;
    options.inMemoryPrefs = true;
    GameSession session(options);
    for (int i = 0; i < 30; ++i)
        session.Step(engine::Clock::kFixedStep, engine::Clock::kFixedStep);
    for (auto _ : state)
        session.Step(engine::Clock::kFixedStep, engine::Clock::kFixedStep);
}
BENCHMARK(BM_StartupSceneFrame);

// From building the game to its first frame on the screen, as a launch does it: the game assembled,
// a window with its GL context opened (an offscreen one without a display), the renderer set up, one
// logic frame and one drawn frame. Meshes kept from an earlier iteration are forgotten first, so each
// one builds what a fresh process builds.
void BM_LaunchToFirstFrame(benchmark::State& state) {
    constexpr int kWidth = 540, kHeight = 960;
    const bool hasDisplay = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GetCurrentVideoDriver() != nullptr &&
                            std::string(SDL_GetCurrentVideoDriver()) != "offscreen";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!hasDisplay) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    for (auto _ : state) {
        state.PauseTiming();
        engine::NavMeshBaker::Clear();
        state.ResumeTiming();
        GameSession::Options options;
        options.inMemoryPrefs = true;
        std::optional<GameSession> session(std::in_place, options);
        SDL_Init(SDL_INIT_VIDEO);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_Window* window =
            SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
        if (context == nullptr) {
            state.SkipWithError("no OpenGL context");
            if (window != nullptr) SDL_DestroyWindow(window);
            SDL_Quit();
            break;
        }
        {
            engine::Renderer renderer;
            renderer.Init();
            engine::Screen::SetSize(kWidth, kHeight);
            session->Step(engine::Clock::kFixedStep, engine::Clock::kFixedStep);
            renderer.Render(session->Scene(), {kWidth, kHeight}, {kWidth, kHeight});
            SDL_GL_SwapWindow(window);
            state.PauseTiming();
        }
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
        session.reset();
        state.ResumeTiming();
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The atlas as loading makes it: every printable ASCII glyph of both faces rasterised as a distance
// field (the extra look-ups find them there).
void BM_RasteriseAsciiOfBothFaces(benchmark::State& state) {
    const std::unique_ptr<engine::Font> regular = engine::Font::LoadDefault(false);
    const std::unique_ptr<engine::Font> bold = engine::Font::LoadDefault(true);
    for (auto _ : state) {
        engine::GlyphAtlas atlas(*regular, *bold);
        for (char32_t c = 32; c < 127; ++c) {
            benchmark::DoNotOptimize(atlas.Get(false, c));
            benchmark::DoNotOptimize(atlas.Get(true, c));
        }
    }
}
BENCHMARK(BM_RasteriseAsciiOfBothFaces)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
