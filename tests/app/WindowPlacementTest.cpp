/*
 * Checks the window's size and full-screen state from three sides: saved through a PrefStore and
 * read back, fitted to a screen, and switched by the keyboard. Saved values pass through
 * WindowPlacement::Remember and Remembered, with a fallback placement for whatever the store
 * cannot answer. Fitting and key recognition are plain static calls, so no window is opened and
 * SDL events are built by hand.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "app/WindowHost.h"
#include "app/WindowPlacement.h"
#include "engine/prefs/PrefStore.h"
#include "support/TempDir.h"

namespace {

TEST(WindowPlacement, ARunsWindowComesBackFromTheStoreOnDisk) {
    const TempDir dir;
    const WindowPlacement fallback;
    {
        engine::PrefStore prefs(dir.Path());
        EXPECT_EQ(WindowPlacement::Remembered(prefs, fallback).size, fallback.size) << "a first run";
        WindowPlacement left;
        left.size = {1280, 720};
        left.fullscreen = true;
        left.Remember(prefs);
        ASSERT_TRUE(prefs.Flush());
    }
    // A second store object shares no memory with the first, so the values below were read from
    // the directory. The Flush above has to succeed first.
    engine::PrefStore prefs(dir.Path());
    const WindowPlacement back = WindowPlacement::Remembered(prefs, fallback);
    EXPECT_EQ(back.size, glm::ivec2(1280, 720));
    EXPECT_TRUE(back.fullscreen);
}

TEST(WindowPlacement, ADamagedValueInTheStoreOpensTheDefault) {
    struct Case {
        std::string size, fullscreen;
        glm::ivec2 expectedSize;
        bool expectedFullscreen;
    };
    // Size and full screen are judged separately: "garbage" falls back to 540x960 while the "1"
    // beside it still opens full screen. An empty or unknown flag such as "yes" reads as windowed.
    const std::vector<Case> cases = {
        {"800x600", "0", {800, 600}, false},
        {"garbage", "1", {540, 960}, true},
        {"0x0", "", {540, 960}, false},
        {"100000x100000", "yes", {540, 960}, false},
        {"-5x300", "0", {540, 960}, false},
    };
    for (const Case& c : cases) {
        engine::PrefStore prefs;
        prefs.Set(WindowPlacement::kSizeKey, c.size);
        prefs.Set(WindowPlacement::kFullscreenKey, c.fullscreen);
        const WindowPlacement back = WindowPlacement::Remembered(prefs, WindowPlacement{});
        EXPECT_EQ(back.size, c.expectedSize) << c.size;
        EXPECT_EQ(back.fullscreen, c.expectedFullscreen) << c.fullscreen;
    }
}

TEST(WindowPlacement, ATooLargeWindowShrinksToTheScreenKeepingItsShape) {
    struct Case {
        glm::ivec2 size, room, fitted;
    };
    // The tighter side sets one scale for both: 1080x1920 in a height of 1080 scales by 0.5625,
    // giving 607.5, cut to 607. A window that already fits is not enlarged.
    const std::vector<Case> cases = {
        {{540, 960}, {1920, 1080}, {540, 960}},
        {{1080, 1920}, {1920, 1080}, {607, 1080}},
        {{3000, 1000}, {1500, 2000}, {1500, 500}},
        {{1920, 1080}, {1920, 1080}, {1920, 1080}},
        {{800, 600}, {0, 0}, {800, 600}},  // a display that gives no size
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPlacement::Fitted(c.size, c.room), c.fitted) << c.size.x << "x" << c.size.y;
}

// The defaults describe a fresh press; the rows for a release or a held key override them.
SDL_Event Key(SDL_Keycode key, Uint16 mod, Uint32 type = SDL_KEYDOWN, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    return event;
}

TEST(WindowPlacement, F11AndAltEnterSwitchTheFullScreen) {
    struct Case {
        SDL_Event event;
        bool toggles;
    };
    const std::vector<Case> cases = {
        {Key(SDLK_F11, KMOD_NONE), true},
        {Key(SDLK_RETURN, KMOD_LALT), true},
        {Key(SDLK_RETURN, KMOD_RALT), true},
        {Key(SDLK_KP_ENTER, KMOD_LALT), true},
        {Key(SDLK_RETURN, KMOD_NONE), false},  // Enter alone presses the panel's button
        {Key(SDLK_RETURN, KMOD_LCTRL), false},
        {Key(SDLK_F10, KMOD_NONE), false},
        {Key(SDLK_F11, KMOD_NONE, SDL_KEYUP), false},
        {Key(SDLK_F11, KMOD_NONE, SDL_KEYDOWN, 1), false},  // a held key switches once
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(WindowHost::TogglesFullscreen(cases[i].event), cases[i].toggles) << "case " << i;
}

}  // namespace
