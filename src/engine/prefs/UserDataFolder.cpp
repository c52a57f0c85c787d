#include "engine/prefs/UserDataFolder.h"

#include <SDL.h>

#include <string>

#include "engine/log/Log.h"

namespace engine {

std::filesystem::path UserDataFolder::Get() {
    // SDL creates the folder itself and needs no SDL_Init for this.
    char* path = SDL_GetPrefPath("Pyrehunt", "Pyrehunt");
    if (path == nullptr) {
        Log::Error(std::string("No user data folder: ") + SDL_GetError());
        return {};
    }
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

}  // namespace engine
