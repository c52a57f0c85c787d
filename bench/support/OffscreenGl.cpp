/*
 * Probes for a usable display, then brings up video, window and context in that order; the
 * destructor releases in reverse whatever was made.
 */
#include "support/OffscreenGl.h"

#include <string>

namespace bench {

OffscreenGl::OffscreenGl(int width, int height) {
    const bool hasDisplay = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 &&
                            SDL_GetCurrentVideoDriver() != nullptr &&
                            std::string(SDL_GetCurrentVideoDriver()) != "offscreen";
    // SDL picks its driver when video starts, so the probe must end before the hint can count.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!hasDisplay) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window != nullptr) context = SDL_GL_CreateContext(window);
}

OffscreenGl::~OffscreenGl() {
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_Quit();
    // Left set, the hint would steer a later object's probe to the offscreen driver.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace bench
