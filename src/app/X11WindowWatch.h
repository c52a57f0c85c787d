#pragma once

struct SDL_Window;

// Keeps a window that another program destroys (a window manager's kill, `xdotool windowclose`)
// from ending the process. Xlib's default error handler exits at the first error on the vanished
// window, so the game would stop without saving; with the watch the errors are noted, the window's
// end is seen, and the host quits the normal way, which saves. Does nothing off X11.
class X11WindowWatch {
public:
    X11WindowWatch() = default;
    // Outlives the window: its destruction raises the last errors.
    ~X11WindowWatch();
    X11WindowWatch(const X11WindowWatch&) = delete;
    X11WindowWatch& operator=(const X11WindowWatch&) = delete;

    void Watch(SDL_Window* window);
    // Looks at one SDL event (the raw X events come through as SDL_SYSWMEVENT).
    void See(const union SDL_Event& event);
    // The window is gone: destroyed, or X reported errors on it.
    bool WindowLost() const;
};
