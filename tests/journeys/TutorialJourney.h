#pragma once

#include <string>
#include <vector>

#include "hub/BarEventZone.h"
#include "journeys/HubJourney.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialArrowPath.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialTarget.h"
#include "tutorial/TutorialTargetArrow.h"

// A whole game with its tutorial: where the tutorial leads, and what it shows.
struct TutorialJourney : HubJourney {
    TutorialController& Tutorial() { return *Registry().TutorialController; }
    TutorialArrow& Arrow() { return *Registry().TutorialArrow; }
    TutorialArrowPath& Path() { return *Registry().TutorialArrowPath; }
    // The current step's place, or "" when there is none.
    std::string CurrentStep() {
        const TutorialTarget* step = Tutorial().GetTutorialTarget();
        return step != nullptr ? step->GetNode().Name() : "";
    }
    // Every witch caught so far, of every kind.
    int WitchesCaughtSoFar() {
        int caught = 0;
        for (const InventoryItem& item : Record().PlayerInventory.InventoryItems()) {
            if (item.ResourceType != ResourceType::Coin && item.ResourceType != ResourceType::Torch) caught += item.Total;
        }
        return caught;
    }
    // Names of the completed steps, in priority order.
    std::vector<std::string> CompletedSteps() {
        std::vector<std::string> names;
        for (const TutorialTarget* step : Tutorial().tutorialTargets) {
            if (step->IsCompleted) names.push_back(step->GetNode().Name());
        }
        return names;
    }
};
