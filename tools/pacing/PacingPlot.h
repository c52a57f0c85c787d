#pragma once

#include <string>
#include <vector>

#include "PacingRecorder.h"

// Draws the windows as one picture a designer can read at a glance: world level over time, the
// throws each location took against the band they should stay in, and coins held and earned with
// the purchases of each window (windows without a purchase after the tutorial marked red).
class PacingPlot {
public:
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 640;
    // The band of throws per location the balance aims for.
    static constexpr int kShotsLow = 20;
    static constexpr int kShotsHigh = 60;

    // False (logged) when the file cannot be written.
    static bool Write(const std::string& path, const std::vector<PacingRecorder::Window>& windows,
                      double tutorialEndMinutes);
};
