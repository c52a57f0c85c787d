#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/HeadlessHost.h"
#include "app/QuitSignal.h"
#include "app/RunReport.h"
#include "engine/platform/Version.h"

namespace {

bool DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::cerr << "pyrehunt: " << error << "\n" << CommandLine::Usage();
        return 2;
    }
    if (line->help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (line->version) {
        std::cout << "pyrehunt " << engine::kApplicationVersion << "\n";
        return 0;
    }

    QuitSignal::Install();
    GameSession::Options options;
    options.dataDir = line->dataDir;
    options.inputFile = line->inputFile;
    GameSession session(options);

    if (!line->headless) std::cerr << "pyrehunt: no display found; running headless\n";
    HeadlessHost host;
    host.Run(session, line->seconds);
    const auto report = RunReport::Build(session, host.Stats(), host.SimulatedSeconds());
    session.Quit();
    if (!line->reportFile.empty() && !RunReport::Write(line->reportFile, report)) return 1;
    return 0;
}
