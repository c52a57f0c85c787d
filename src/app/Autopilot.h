#pragma once

#include <array>
#include <limits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/PointerInput.h"
#include "engine/nav/NavPath.h"

class BurningPillar;
class Cage;
class PickUpResource;
class DependencyContainer;
class GamePanelController;
class LevelEndPanel;
class ItemView;
class UIMiniGame;
class UIUpgradeBuild;
class UpgradeBuild;
class Zone;
class Witch;
namespace engine {
class Button;
class InputSystem;
class Scene;
class UIRect;
}  // namespace engine

// Plays the hunt as a person would, through the same input: the thumb on the joystick by pointer
// events and the panels' buttons by taps at their places on the screen. It reads the game to decide
// (where the witches and the hero are, which panel is up, how far the rope reaches) but never calls
// into it. It walks to the nearest living witch, stops within rope distance, lets go so that the hero
// shoots, and when the backpack is full or the location is cleared takes the home button or the
// level-end panel's button back to the hub. At home it stands in the cages' floor zones until the
// backpack is empty (trying the next cage when one takes nothing), watches the first pillar while
// the guards bring witches to it, lights every pillar whose lighting zone shows (fetching torches
// at the torch place when none is on the hero's back, and swiping up the mini-game's panel), walks
// over the coins on the ground, and when the coins buy an upgrade stands on the upgrade station,
// taps the buy button of the cheapest affordable level on either page and closes the shop; it walks
// to the travel gate for the next hunt once nothing has been left to do for a while. While the
// tutorial's arrow or marker shows it walks where they lead, and in the shop it buys what a pointing
// hand shows; once a lane's buy spot shows, it pays for the next zone when its price rectangle asks
// for no more than it has.
class Autopilot {
public:
    // Share of the rope distance the hero closes in to before shooting, so that a witch that starts
    // running is still reached.
    static constexpr float kShootReach = 0.7f;
    // How far the hero must face the target before letting go (degrees).
    static constexpr float kAimDegrees = 8.0f;
    // Frames to keep still after a release, until the hero has thrown.
    static constexpr int kThrowFrames = 30;
    // Frames between two looks for a path, and between two taps on a button.
    static constexpr int kPathFrames = 10;
    static constexpr int kTapFrames = 30;
    // A panel is read for a second before its button is taken.
    static constexpr int kReadFrames = 60;
    // Walking without getting closer for this many frames counts as being stuck.
    static constexpr int kStuckFrames = 45;
    static constexpr int kDetourFrames = 40;
    // At home: how long a cage may take nothing before the next one is tried, and how long the hero
    // watches the pillars before it sets out again.
    static constexpr int kUnloadPatienceFrames = 90;
    static constexpr int kWatchFrames = 600;
    // The swipe up the mini-game's panel: twice the length that counts, in reference-canvas units,
    // drawn over a few frames, then a pause while the hero throws.
    static constexpr float kSwipeLength = 400.0f;
    static constexpr int kSwipeFrames = 3;
    static constexpr int kAfterSwipeFrames = 30;
    // After a visit to the shop the station is left alone for this long, so the hero walks off its
    // zone before it comes back for the next purchase.
    static constexpr int kShopRestFrames = 300;

    Autopilot(engine::Scene& scene, engine::InputSystem& input, DependencyContainer& registry);

    // Looks at the game and queues this frame's touches; call before each frame of the scene.
    void Step();

    // Button taps, swipes, and pointer events of any kind, sent so far.
    int Taps() const { return taps; }
    // Buy buttons tapped in the shop.
    int Purchases() const { return purchases; }
    int Swipes() const { return swipes; }
    int Touches() const { return touches; }

private:
    enum class Thumb { Up, Down };

    enum class Errand { Unload, Watch, Travel };

    void Hunt();
    void Home();
    // The first owned cage with a free spot that has not refused this trip's witches.
    const Cage* NextCage() const;
    // The nearest pickup lying on the ground, or null.
    const PickUpResource* NearestPickUp(const glm::vec3& from) const;
    // The first owned pillar whose lighting zone shows (a witch on it, nobody lighting it).
    const BurningPillar* LightablePillar() const;
    // Fetches a torch when none is on the hero's back, else stands in the pillar's lighting zone.
    void Light(const BurningPillar& pillar);
    // One step of a finger's swipe up the middle of the panel.
    void SwipeUp(const UIMiniGame& miniGame);
    // Whether the coins buy the next level of something in the shop now.
    bool WantsUpgrade() const;
    // Where the tutorial's marker or arrow leads, on the floor; false when neither shows.
    bool GuidedSpot(glm::vec3& spot) const;
    // A shown buy spot whose next zone the coins pay off; null when none.
    const Zone* AffordableBuySpot() const;
    // In the open shop: the buy button a pointing hand shows, else that of the cheapest level on
    // either page, then close.
    void Shop(const UIUpgradeBuild& shop);
    static bool Shows(const engine::UIRect* rect);
    // The price an item's label shows (kNoPrice for "-").
    static int ShownPrice(const ItemView& item);
    // The window and the items of its page have slid into place.
    bool ShopSettled(const UIUpgradeBuild& shop);
    // Walks towards `goal` on the navigation mesh; true once within reach (the thumb is then up).
    bool WalkTowards(const glm::vec3& goal, float reach);
    // Holds the thumb towards the next corner of a path to `goal`, sidestepping when stuck.
    void SteerTowards(const glm::vec3& goal);
    void ResetProgress();
    // Presses a button: down now, up on the next frame, in the same place.
    void Tap(const engine::Button& button);
    void HoldStick(glm::vec2 direction);
    void ReleaseStick();
    // Where to walk to reach `goal` (the next corner of a path on the navigation mesh).
    glm::vec3 Waypoint(const glm::vec3& from, const glm::vec3& goal);
    Witch* NearestLivingWitch(const glm::vec3& from) const;
    LevelEndPanel* ShownLevelEndPanel() const;
    GamePanelController* ShownGamePanel() const;
    UIMiniGame* ShownMiniGame() const;
    // The shop panel (shown or not), and the station that opens it.
    UIUpgradeBuild* ShopPanel() const;
    const UpgradeBuild* Station();

    engine::Scene& scene;
    engine::InputSystem& input;
    DependencyContainer& registry;

    Thumb thumb = Thumb::Up;
    glm::vec2 stickCentre{0.0f};
    bool tapPending = false;
    glm::vec2 tapPosition{0.0f};
    int waitFrames = 0;
    int tapCooldown = 0;
    int panelShownFrames = 0;

    engine::NavPath path;
    const Witch* pathGoal = nullptr;
    glm::vec3 walkGoal{0.0f};
    int pathAge = 0;
    float bestDistance = 0.0f;
    int framesWithoutProgress = 0;
    int detourLeft = 0;
    float detourSide = 1.0f;

    // The errand at home, started afresh whenever the hero arrives there.
    Errand errand = Errand::Unload;
    bool wasHome = false;
    std::vector<const Cage*> refusingCages;
    const Cage* unloadCage = nullptr;
    int heldAtLastDrop = 0;
    int framesSinceDrop = 0;
    int watchedFrames = 0;
    int swipeFrame = 0;
    glm::vec2 swipeStart{0.0f};
    glm::vec2 swipeEnd{0.0f};
    const UpgradeBuild* station = nullptr;
    std::vector<ItemView*> shopItems;
    int shopFrames = 0;
    int shopRestFrames = 0;
    bool boughtThisVisit = false;
    // The cheapest price read on each page during this visit.
    static constexpr int kUnread = -1;
    static constexpr int kNoPrice = std::numeric_limits<int>::max();
    std::array<int, 2> pagePrices{kUnread, kUnread};

    void Send(engine::PointerPhase phase, int finger, glm::vec2 position);

    int taps = 0;
    int swipes = 0;
    int touches = 0;
    int purchases = 0;
};
