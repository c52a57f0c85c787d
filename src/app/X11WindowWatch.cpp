/*
 * Installs an Xlib error handler while a window is watched and turns X errors, or the window's
 * DestroyNotify, into one flag that WindowLost reports. The state is file-level because an Xlib
 * handler is a plain function without user data, so one watch can be active at a time. Watch needs
 * a window that already exists. In builds without X11 support nothing is watched and WindowLost
 * returns false.
 */
#include "app/X11WindowWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <string>

#include "engine/log/Log.h"

#if defined(SDL_VIDEO_DRIVER_X11) && defined(PYREHUNT_X11)
#include <X11/Xlib.h>
#endif

namespace {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(PYREHUNT_X11)
bool installed = false;
bool lost = false;
Display* display = nullptr;
Window watched = 0;
XErrorHandler previous = nullptr;

int NoteError(Display*, XErrorEvent* error) {
    if (!lost) {
        lost = true;
        engine::Log::Warning("Window: the X server reported error " + std::to_string(error->error_code) +
                             " on the window; the game quits and saves");
    }
    return 0;
}
#endif

}  // namespace

void X11WindowWatch::Watch(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(PYREHUNT_X11)
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo fails unless the caller has filled in the version first.
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    if (installed) return;
    display = info.info.x11.display;
    watched = info.info.x11.window;
    lost = false;
    previous = XSetErrorHandler(NoteError);
    installed = true;
    // SDL leaves these events off by default, and See depends on them.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#else
    (void)window;
#endif
}

X11WindowWatch::~X11WindowWatch() {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(PYREHUNT_X11)
    if (!installed) return;
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    // Errors still queued for the destroyed window arrive here, before the old handler is back.
    XSync(display, False);
    XSetErrorHandler(previous);
    installed = false;
    watched = 0;
#endif
}

void X11WindowWatch::See(const SDL_Event& event) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(PYREHUNT_X11)
    if (!installed || event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type == DestroyNotify && x.xdestroywindow.window == watched && !lost) {
        lost = true;
        engine::Log::Info("Window: destroyed from outside; the game quits and saves");
    }
#else
    (void)event;
#endif
}

bool X11WindowWatch::WindowLost() const {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(PYREHUNT_X11)
    // The flag keeps its value after the watch ends, until the next Watch clears it, so it counts
    // only while installed.
    return installed && lost;
#else
    return false;
#endif
}
