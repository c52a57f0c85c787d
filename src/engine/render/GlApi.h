#pragma once

// The GL entry points. On the desktop libepoxy finds them at run time in either GL 3.3 core or
// OpenGL ES 3.0; in the browser, WebGL 2 is OpenGL ES 3.0 and its entry points link directly.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// Whether the current context is desktop GL (GLSL 330 core) rather than OpenGL ES (GLSL 300 es).
inline bool IsDesktopGl() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

}  // namespace engine
