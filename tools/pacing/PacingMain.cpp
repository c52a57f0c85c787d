// pyrehunt_pacing: the autopilot plays a new game headless for some simulated hours and the run is
// summed up per window of play: world level, coins earned and held, purchases, throws per location,
// time per location and the minutes with nothing left to buy, as a Markdown table on stdout and as a
// PNG plot. The last lines say whether the balance kept its promises: a purchase in every window
// after the tutorial, every location within the band of throws, no property at its top level
// before the half-way mark.
//
//   pyrehunt_pacing [--hours H] [--seed N] [--window MINUTES] [--png FILE]
//   (default: 10 hours, windows of 10 minutes, pacing.png)
//
// Exit 0 when the run ended (whatever it showed), 1 when the plot could not be written, 2 on a bad
// argument.

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

#include "PacingPlot.h"
#include "PacingRecorder.h"
#include "app/GameSession.h"
#include "engine/time/Clock.h"

namespace {

constexpr const char* kUsage = "usage: pyrehunt_pacing [--hours H] [--seed N] [--window MINUTES] [--png FILE]\n";

std::string Clock(double minutes) {
    char text[16];
    const int whole = static_cast<int>(minutes + 0.5);
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

std::string MinutesSeconds(double seconds) {
    char text[16];
    const int whole = static_cast<int>(seconds + 0.5);
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

void PrintTable(const std::vector<PacingRecorder::Window>& windows) {
    std::cout << "| time | world level | coins earned | coins held | purchases | throws per location | "
                 "time per location | idle min | rope/attack/bag/staff | cage+fire zones | cheapest offer |\n"
              << "|---:|---:|---:|---:|---:|---|---|---:|---|---|---:|\n";
    for (const auto& window : windows) {
        std::string shots = "-";
        std::string time = "-";
        if (!window.locations.empty()) {
            int low = window.locations.front().shots;
            int high = low;
            double seconds = 0.0;
            for (const auto& location : window.locations) {
                low = std::min(low, location.shots);
                high = std::max(high, location.shots);
                seconds += location.seconds;
            }
            shots = low == high ? std::to_string(low) : std::to_string(low) + "-" + std::to_string(high);
            time = MinutesSeconds(seconds / static_cast<double>(window.locations.size()));
            if (window.locations.size() > 1) time += " (" + std::to_string(window.locations.size()) + ")";
        }
        std::string levels;
        for (std::size_t i = 0; i < window.propertyLevels.size(); ++i) {
            if (i > 0) levels += "/";
            levels += window.propertyAtMax[i] ? "MAX" : std::to_string(window.propertyLevels[i]);
        }
        std::string purchases = std::to_string(window.Purchases());
        if (window.zonesBought > 0) purchases += " (" + std::to_string(window.zonesBought) + " zone)";
        std::cout << "| " << Clock(window.endMinutes) << " | " << window.worldLevel << " | " << window.coinsEarned
                  << " | " << window.coinsHeld << " | " << purchases << " | " << shots << " | " << time << " | "
                  << window.idleMinutes << " | " << levels << " | " << window.cageZones << "+"
                  << window.fireZones << " | "
                  << (window.cheapestOffer > 0 ? std::to_string(window.cheapestOffer) : "-") << " |\n";
    }
}

void PrintPromises(const std::vector<PacingRecorder::Window>& windows, double tutorialEnd, double span) {
    int windowsWithoutPurchase = 0;
    int locationsOutside = 0;
    int locations = 0;
    int idle = 0;
    double firstMax = -1.0;
    double start = 0.0;
    for (const auto& window : windows) {
        if (tutorialEnd >= 0.0 && start >= tutorialEnd && window.Purchases() == 0) ++windowsWithoutPurchase;
        for (const auto& location : window.locations) {
            // The tutorial's location is a short lesson, outside the band by design.
            if (location.worldLevel <= 1) continue;
            ++locations;
            if (location.shots < PacingPlot::kShotsLow || location.shots > PacingPlot::kShotsHigh)
                ++locationsOutside;
        }
        idle += window.idleMinutes;
        const bool anyMax = std::any_of(window.propertyAtMax.begin(), window.propertyAtMax.end(),
                                        [](bool max) { return max; });
        if (anyMax && firstMax < 0.0) firstMax = window.endMinutes;
        start = window.endMinutes;
    }
    std::cout << "\ntutorial completed at " << (tutorialEnd >= 0.0 ? Clock(tutorialEnd) : "never") << "\n"
              << "windows without a purchase after the tutorial: " << windowsWithoutPurchase << "\n"
              << "locations outside " << PacingPlot::kShotsLow << "-" << PacingPlot::kShotsHigh
              << " throws: " << locationsOutside << " of " << locations << "\n"
              << "minutes with nothing left to buy: " << idle << "\n"
              << "first property at its top level: " << (firstMax >= 0.0 ? "by " + Clock(firstMax) : "none")
              << " (half-way is " << Clock(span / 2.0) << ")\n";
}

}  // namespace

int main(int argc, char** argv) {
    double hours = 10.0;
    double windowMinutes = 10.0;
    std::uint32_t seed = 20261222;
    std::string png = "pacing.png";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc || (arg != "--hours" && arg != "--seed" && arg != "--window" && arg != "--png")) {
            std::cerr << kUsage;
            return 2;
        }
        const std::string value = argv[++i];
        try {
            if (arg == "--hours") {
                hours = std::stod(value);
            } else if (arg == "--window") {
                windowMinutes = std::stod(value);
            } else if (arg == "--seed") {
                seed = static_cast<std::uint32_t>(std::stoul(value));
            } else {
                png = value;
            }
        } catch (const std::exception&) {
            std::cerr << "pyrehunt_pacing: " << arg << " wants a number\n" << kUsage;
            return 2;
        }
    }
    if (!(hours > 0.0 && hours <= 24.0 * 7)) {
        std::cerr << "pyrehunt_pacing: --hours must lie in (0, 168]\n";
        return 2;
    }
    if (!(windowMinutes >= 1.0 && windowMinutes <= hours * 60.0) ||
        windowMinutes != static_cast<double>(static_cast<int>(windowMinutes))) {
        std::cerr << "pyrehunt_pacing: --window must be a whole number of minutes, at most the run\n";
        return 2;
    }
    if (png.empty()) {
        std::cerr << "pyrehunt_pacing: --png wants a file name\n";
        return 2;
    }

    GameSession::Options options;
    options.inMemoryPrefs = true;
    options.autoplay = true;
    options.seed = seed;
    GameSession session(options);
    PacingRecorder recorder(session, windowMinutes);
    const float step = engine::Clock::kFixedStep;
    const long long frames = static_cast<long long>(hours * 3600.0 / step + 0.5);
    for (long long frame = 0; frame < frames; ++frame) {
        session.Step(step, step);
        recorder.Sample();
    }
    session.Quit();

    PrintTable(recorder.Windows());
    PrintPromises(recorder.Windows(), recorder.TutorialEndMinutes(), hours * 60.0);
    if (!PacingPlot::Write(png, recorder.Windows(), recorder.TutorialEndMinutes())) {
        std::cerr << "pyrehunt_pacing: could not write " << png << "\n";
        return 1;
    }
    std::cout << "plot: " << png << "\n";
    return 0;
}
