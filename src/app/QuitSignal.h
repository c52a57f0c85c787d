#pragma once

// Ctrl+C in the terminal asks the running host for a normal quit (which saves).
class QuitSignal {
public:
    static void Install();
    static bool Requested();
    static void Request();
};
