#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/Autopilot.h"
#include "app/PlayCounters.h"
#include "content/GameContent.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

class GameAssets;
class SaveScheduler;
namespace engine {
class PrefStore;
}

// One running game: the scene assembled from the authored content and its configuration assets.
// Hosts (headless or windowed) drive it one frame at a time and tell it when the application pauses
// or quits. Ending a session saves (quit, then disable and destroy) and clears every static hook.
class GameSession {
public:
    struct Options {
        std::string dataDir;            // where prefs.sqlite3 lives; empty: the user data folder
        std::uint32_t seed = 20261222;  // the game's random generator
        bool inMemoryPrefs = false;     // benchmarks: nothing touches the disk
        bool autoplay = false;          // the autopilot plays through the joystick and buttons
    };

    explicit GameSession(const Options& options);
    // With the store already opened (by OpenPrefs): a launch checks the folder lock and reads the
    // window's placement before the game is built.
    GameSession(const Options& options, std::unique_ptr<engine::PrefStore> prefs);
    // The store the options name: in memory, the data folder, or the user data folder.
    static std::unique_ptr<engine::PrefStore> OpenPrefs(const Options& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Scene& Scene() { return scene; }
    engine::InputSystem& Input() { return input; }
    GameAssets& Assets() { return *assets; }
    // Empty once the session has quit.
    const GameContent::Built& Content() const { return content; }
    // Shots and hits of this game; still readable after it has quit.
    const PlayCounters& Counters() const { return *counters; }

    // One frame of dt seconds of game time; nothing while paused.
    void Step(float dt, float realDt);
    // The application went to the background (true) or came back: the game saves on the way out
    // and stands still, game time, routines and tweens included, until it is resumed.
    void Pause(bool value);
    bool Paused() const { return paused; }
    // The phone's back button: pressed as Escape is when a panel it closes is shown; false (and
    // nothing pressed) when none is, so the platform may use the press itself.
    bool Back();
    // A normal quit: OnApplicationQuit, then the scene is torn down. Safe to call twice.
    void Quit();
    bool HasQuit() const { return quit; }

private:
    // The engine services are made before the content and torn down after it.
    engine::Scene scene;
    engine::PhysicsWorld physics{scene};
    engine::NavigationWorld navigation{scene};
    engine::InputSystem input{scene};
    std::unique_ptr<GameAssets> assets;
    GameContent::Built content;
    std::unique_ptr<PlayCounters> counters;
    std::unique_ptr<Autopilot> autopilot;
    // Saves during play, between frames.
    std::unique_ptr<SaveScheduler> saveScheduler;
    bool quit = false;
    bool paused = false;
};
