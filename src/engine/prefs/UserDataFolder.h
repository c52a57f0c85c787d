#pragma once

#include <filesystem>

namespace engine {

// The platform's per-user folder for the game's data (on Linux $XDG_DATA_HOME/Pyrehunt/Pyrehunt,
// falling back to ~/.local/share), created when missing.
class UserDataFolder {
public:
    // Empty (and logged) when the platform has no such folder or it cannot be created.
    static std::filesystem::path Get();
};

}  // namespace engine
