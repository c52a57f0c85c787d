#pragma once

// Ctrl+C, SIGTERM or a closed terminal (SIGHUP) ask the running host for a normal quit (which saves).
class QuitSignal {
public:
    static void Install();
    static bool Requested();
    static void Request();
};
