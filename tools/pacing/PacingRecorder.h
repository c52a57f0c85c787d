#pragma once

#include <array>
#include <vector>

class GameSession;

// Watches a game the autopilot plays and sums it up per window of play time: how far the player
// got, what came in and what was spent, how long a location took and how many throws it needed.
// It reads the game's state between frames and never changes it.
class PacingRecorder {
public:
    // One cleared location.
    struct Location {
        int worldLevel = 0;  // the level it was cleared at
        int shots = 0;
        double seconds = 0.0;  // from the clear before (or the start) to this one, hub time included
    };

    struct Window {
        double endMinutes = 0.0;
        int worldLevel = 0;  // at the window's end
        int coinsEarned = 0;
        int coinsHeld = 0;
        int upgradesBought = 0;
        int zonesBought = 0;
        std::vector<Location> locations;  // cleared in the window
        // Minutes in the window whose end found nothing left to buy at all.
        int idleMinutes = 0;
        std::array<int, 4> propertyLevels{};  // RopeDistance, AttackForce, CapacityBag, FirePerson
        std::array<bool, 4> propertyAtMax{};
        int cageZones = 0;
        int fireZones = 0;
        // The cheapest thing on offer at the window's end (0 when nothing is left).
        int cheapestOffer = 0;
        bool tutorialCompleted = false;

        int Purchases() const { return upgradesBought + zonesBought; }
    };

    PacingRecorder(GameSession& session, double windowMinutes);

    // Call after every frame.
    void Sample();

    const std::vector<Window>& Windows() const { return windows; }
    // Minutes into play when the tutorial was completed (negative while it is not).
    double TutorialEndMinutes() const { return tutorialEndMinutes; }

private:
    struct Offers {
        int cheapest = 0;  // 0: nothing left to buy
    };
    Offers ReadOffers() const;
    void CloseWindow(double minutes);
    int CoinsTotal() const;
    int ZonesOwned(int type) const;
    int UpgradesBoughtSoFar() const;

    GameSession& session;
    double windowMinutes;
    std::vector<Window> windows;
    Window current;
    int coinsTotalAtWindowStart = 0;
    int upgradesAtWindowStart = 0;
    int zonesAtWindowStart = 0;
    int lastWorldLevel = 0;
    int shotsAtLastClear = 0;
    double lastClearSeconds = 0.0;
    long long frames = 0;
    double tutorialEndMinutes = -1.0;
    bool tutorialSeenOpen = false;
};
