/*
 * Turns SIGINT, SIGTERM or a Request call into one lasting flag to poll, since handlers may do
 * little else.
 */
#include "app/QuitSignal.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t quitRequested = 0;

void OnSignal(int) {
    quitRequested = 1;
}
}  // namespace

void QuitSignal::Install() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
}

bool QuitSignal::Requested() {
    return quitRequested != 0;
}

void QuitSignal::Request() {
    quitRequested = 1;
}
