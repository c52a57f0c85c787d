#include "app/QuitSignal.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace {
volatile std::sig_atomic_t quitRequested = 0;

void OnSignal(int) {
    quitRequested = 1;
}
}  // namespace

void QuitSignal::Install() {
    // Ctrl+C, a polite kill and a closed terminal all end the game the normal way, which saves.
    constexpr int kQuitSignals[] = {SIGINT, SIGTERM, SIGHUP};
    for (const int signal : kQuitSignals)
        std::signal(signal, OnSignal);
    // A closed pipe (a report or log piped into a program that went away) shows up as a failed
    // write; by default it would end the game without saving.
    std::signal(SIGPIPE, SIG_IGN);
    // A launcher may start the game with these blocked; they would then never reach it.
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kQuitSignals)
        sigaddset(&set, signal);
    sigaddset(&set, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

bool QuitSignal::Requested() {
    return quitRequested != 0;
}

void QuitSignal::Request() {
    quitRequested = 1;
}
