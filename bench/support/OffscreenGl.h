#pragma once

#include <SDL.h>

namespace bench {

// A hidden window with a current OpenGL 3.3 core context, on SDL's offscreen driver (EGL, Mesa's
// software renderer) when there is no display. Ok() is false when no context could be made.
class OffscreenGl {
public:
    OffscreenGl(int width, int height);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    bool Ok() const { return context != nullptr; }
    void Swap() { SDL_GL_SwapWindow(window); }

private:
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

}  // namespace bench
