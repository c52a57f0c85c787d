#pragma once

#include <string>
#include <vector>

class GameSession;

// What must hold on every frame of a running game, whatever the autopilot does: each caught witch is
// in exactly one place (the sum over the location, the flight home, the backpack, the cages, the
// pillars and the burned ones changes only when a cleared location brings new witches), every coin
// thrown out by a burning is held, lying or flying to the hero, or was spent, counts are never
// negative, pools stay bounded and positions are finite.
class SoakChecker {
public:
    // Pools grow only on demand; beyond these sizes something leaks.
    static constexpr std::size_t kMaxPooledWitches = 256;
    static constexpr std::size_t kMaxPooledPickUps = 1000;

    explicit SoakChecker(GameSession& session);

    // Checks the current frame; the broken rules, one line each (empty when all hold).
    std::vector<std::string> Check();
    int WitchesCounted() const { return witches; }
    // Coins the game gave without a burning (the tutorial's top-up at a save).
    void CountCoinsGiven(int coins) { coinsGiven += coins; }
    int CoinsEarned() const { return earnedBase; }

private:
    int LiveWitches() const;
    int CoinsAccounted() const;

    GameSession& session;
    bool started = false;
    int witches = 0;
    int worldLevel = 0;
    int coinsAtStart = 0;
    int earnedBase = 0;
    int coinsGiven = 0;
};
