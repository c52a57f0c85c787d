#pragma once

// User-interface timing and rating-prompt intervals.
class GameBaseParameters {
public:
    float timeToInteractUI = 0.3f;    // seconds the settings panel takes to slide
    int reRateUsDelta = 259200;       // seconds before the first rating prompt (3 days)
    int secondReRateUsDelta = 86400;  // seconds between later prompts (1 day)
};
