/*
 * Plays the game through queued touch events alone, reading the scene and the registry to decide
 * what to press. Each Step deals with one situation in a fixed priority: a tap to finish, a wait,
 * the level-end panel, the mini-game, the shop, and last the hunt or the errands at the hub. Those
 * two pick a goal on the floor, the walking methods turn it into a stick direction, and separate
 * finger ids keep stick, taps and swipes apart. What is under way lives in frame counters and
 * remembered targets between calls, so Step belongs in the frame loop, once per frame.
 */
#include "app/Autopilot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "core/DependencyContainer.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerInput.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "hero/Harpoon.h"
#include "hero/HeroBackpack.h"
#include "hero/Joystick.h"
#include "hero/PlayerController.h"
#include "hero/WitchDetector.h"
#include "hub/BarEventZone.h"
#include "hub/BurningPillar.h"
#include "hub/Cage.h"
#include "hub/HorizontalGrid.h"
#include "hub/TorchPlace.h"
#include "locations/LocationController.h"
#include "resources/PickUpResource.h"
#include "resources/PickUpsPoolController.h"
#include "ui/GamePanelController.h"
#include "ui/IInterfacePanel.h"
#include "ui/LevelEndPanel.h"
#include "ui/UIController.h"
#include "ui/UIMiniGame.h"
#include "upgrades/ItemView.h"
#include "upgrades/PageNotifields.h"
#include "upgrades/UIUpgradeBuild.h"
#include "upgrades/UpgradeBuild.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialTargetArrow.h"
#include "hub/Zone.h"
#include "hub/ZoneSet.h"
#include "hub/ZonesController.h"
#include "persistence/PlayerStorage.h"
#include "persistence/PlayerZone.h"
#include "witches/Witch.h"
#include "witches/WitchesController.h"

namespace {

// The thumb on the joystick, the finger that taps buttons and the one that swipes are different
// touches.
constexpr int kStickFinger = 0;
constexpr int kTapFinger = 1;
constexpr int kSwipeFinger = 2;
constexpr int kAllAreas = -1;
// Waypoint skips corners nearer than this, since a path is reused for several steps while the hero
// walks past its first corners.
constexpr float kCornerReached = 0.6f;
// Close enough to a coin on the ground to have walked over it.
constexpr float kPickUpReach = 0.2f;
// Close enough to a floor zone's centre to stand in it.
constexpr float kZoneReach = 0.45f;
// Where the hero watches a pillar from: south of it, out of its lighting spot.
constexpr glm::vec3 kWatchOffset{3.2f, 0.0f, -2.6f};

// Drops the height, so distances ignore it. World z becomes the second component, which
// SteerTowards passes on as the vertical axis of the stick.
glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.z};
}

// Doubles as the null check: callers dereference the button right after a true result.
bool Usable(const engine::Button* button) {
    return button != nullptr && button->GetNode().ActiveInHierarchy() && button->interactable;
}

// Degrees between the hero's facing and the direction to `point`, on the floor.
float AimError(const engine::Node& hero, const glm::vec3& point) {
    const glm::vec2 forward = Flat(hero.Forward());
    const glm::vec2 toPoint = Flat(point - hero.Position());
    const float lengths = glm::length(forward) * glm::length(toPoint);
    // Without a length there is no angle and the division below would fail; 0 counts as perfectly
    // aimed.
    if (lengths < 1e-6f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp. Facing (0,
    // 1) with the point at (1, 1) gives 1 / 1.414 = 0.707, so 45 degrees.
    return glm::degrees(std::acos(std::clamp(glm::dot(forward, toPoint) / lengths, -1.0f, 1.0f)));
}

}  // namespace

Autopilot::Autopilot(engine::Scene& scene, engine::InputSystem& input, DependencyContainer& registry)
    : scene(scene), input(input), registry(registry) {}

// The order of the checks is the priority, and each branch returns. The frame counters are reset
// only after their own branch was passed over, so a panel that shows again is read from the start.
void Autopilot::Step() {
    // A tap is spread over two steps: Tap presses, and this lifts the finger before anything else
    // may happen. The cooldown does not count down in this step.
    if (tapPending) {
        Send(engine::PointerPhase::Up, kTapFinger, tapPosition);
        tapPending = false;
        return;
    }
    if (tapCooldown > 0) --tapCooldown;
    // Set after a throw or a swipe. The stick is already up in both cases, so no thumb stays down
    // during the wait, while the tap cooldown above keeps running.
    if (waitFrames > 0) {
        --waitFrames;
        return;
    }
    if (LevelEndPanel* levelEnd = ShownLevelEndPanel()) {
        ReleaseStick();
        // The count goes on rising, so a tap refused by the cooldown is tried again in the next
        // step.
        if (++panelShownFrames >= kReadFrames && Usable(levelEnd->buttonHome)) Tap(*levelEnd->buttonHome);
        return;
    }
    panelShownFrames = 0;
    if (const UIMiniGame* miniGame = ShownMiniGame()) {
        ReleaseStick();
        SwipeUp(*miniGame);
        return;
    }
    swipeFrame = 0;
    if (const UIUpgradeBuild* shop = ShopPanel(); shop != nullptr && shop->IsShown()) {
        ReleaseStick();
        Shop(*shop);
        return;
    }
    shopFrames = 0;
    if (ShownGamePanel() == nullptr) {
        // Loading or travelling: hands off.
        ReleaseStick();
        return;
    }
    Hunt();
}

// Runs the hunt away from the hub and hands over to Home inside it. The hero is known to exist
// from here on, which Home, Light and the walking methods rely on.
void Autopilot::Hunt() {
    PlayerController* hero = registry.PlayerController;
    if (hero == nullptr) {
        ReleaseStick();
        return;
    }
    if (hero->CurrencyWorld() == WorldType::Hub) {
        Home();
        return;
    }
    // Makes the next step at the hub count as a homecoming, which restarts the errands there.
    wasHome = false;
    const Harpoon* harpoon = hero->Harpoon();
    const HeroBackpack* backpack = hero->Backpack();
    if (harpoon == nullptr || backpack == nullptr || harpoon->IsPlaying() || hero->IsDizzed()) {
        ReleaseStick();
        return;
    }
    if (backpack->IsFull()) {
        ReleaseStick();
        GamePanelController* game = ShownGamePanel();
        if (game != nullptr && Usable(game->btHome)) Tap(*game->btHome);
        return;
    }

    const engine::Node& heroNode = hero->GetNode();
    const glm::vec3 heroPosition = heroNode.Position();
    const float reach = harpoon->ShootDistance * kShootReach;
    const WitchDetector* detector = hero->WitchDetector();
    const Witch* target = detector != nullptr ? detector->CurrencyWitchTarget() : nullptr;
    if (target != nullptr && glm::distance(Flat(target->GetNode().Position()), Flat(heroPosition)) <= reach) {
        // Close enough: the thumb rests in the middle while the hero turns to the target, then lets go.
        if (thumb == Thumb::Down && AimError(heroNode, target->GetNode().Position()) <= kAimDegrees &&
            hero->CanShoot()) {
            // ReleaseStick sends nothing when the thumb is already up, so the condition asks for a
            // thumb that is down. A hero who comes into reach without one presses the stick below
            // first and lets go in a later step.
            ReleaseStick();
            waitFrames = kThrowFrames;
            return;
        }
        HoldStick({0.0f, 0.0f});
        return;
    }

    const Witch* witch = NearestLivingWitch(heroPosition);
    if (witch == nullptr) {
        // The location is cleared; the level-end panel follows once every witch has landed.
        ReleaseStick();
        return;
    }
    // Compared by address only. WalkTowards sets pathGoal to null, so the first witch after a walk
    // at the hub also starts with fresh progress.
    if (witch != pathGoal) {
        pathGoal = witch;
        ResetProgress();
    }
    SteerTowards(witch->GetNode().Position());
}

// Sets the age to its limit so that the next Waypoint call plans a path at once, and the best
// distance to the maximum so that whatever is measured next counts as progress.
void Autopilot::ResetProgress() {
    pathAge = kPathFrames;
    bestDistance = std::numeric_limits<float>::max();
    framesWithoutProgress = 0;
}

void Autopilot::SteerTowards(const glm::vec3& goal) {
    const glm::vec3 heroPosition = registry.PlayerController->GetNode().Position();
    const float distance = glm::distance(Flat(goal), Flat(heroPosition));
    // Progress means beating the best distance by more than 0.05. From a best of 4.00, 3.97 does
    // not count and leaves the best as it is, so slow gains add up until 3.94 does.
    if (distance < bestDistance - 0.05f) {
        bestDistance = distance;
        framesWithoutProgress = 0;
    } else if (++framesWithoutProgress > kStuckFrames) {
        // Walked into something: sidestep for a moment, alternating sides.
        detourLeft = kDetourFrames;
        detourSide = -detourSide;
        framesWithoutProgress = 0;
        // A sidestep may lead away from the goal. The next step takes the distance it finds as the
        // new best, so the hero is not measured against a place already left.
        bestDistance = std::numeric_limits<float>::max();
    }

    glm::vec2 direction = Flat(Waypoint(heroPosition, goal) - heroPosition);
    // The waypoint can coincide with the hero, and so can the goal. Normalising a zero vector
    // would give NaN, so an arbitrary direction is the last resort.
    if (glm::length(direction) < 1e-4f) direction = Flat(goal - heroPosition);
    if (glm::length(direction) < 1e-4f) direction = {0.0f, 1.0f};
    direction = glm::normalize(direction);
    if (detourLeft > 0) {
        --detourLeft;
        // A quarter turn: (0, 1) becomes (-1, 0), and the sign of detourSide chooses which side
        // that is.
        direction = glm::vec2(-direction.y, direction.x) * detourSide;
    }
    HoldStick(direction);
}

// Takes one step towards the goal and returns true once the hero is within reach, with the stick
// released. Call it again each step until then.
bool Autopilot::WalkTowards(const glm::vec3& goal, float reach) {
    // The goal is compared with the stored one, not with that of the last step, so small drifts
    // keep the current path until they add up to more than 0.1.
    if (glm::distance(Flat(goal), Flat(walkGoal)) > 0.1f) {
        walkGoal = goal;
        pathGoal = nullptr;
        ResetProgress();
    }
    if (glm::distance(Flat(goal), Flat(registry.PlayerController->GetNode().Position())) <= reach) {
        ReleaseStick();
        return true;
    }
    SteerTowards(goal);
    return false;
}

// Works through Unload, Watch and Travel in that order. A finished errand falls through to the
// next within the same step, and Travel stays set until the hero has been away and come back.
void Autopilot::Home() {
    const PlayerController& hero = *registry.PlayerController;
    const HeroBackpack* backpack = hero.Backpack();
    const int held = backpack != nullptr ? backpack->Count() : 0;
    // Counts only steps that reach the hub errands, so the rest from shopping stands still while a
    // panel is up or the hero is away.
    if (shopRestFrames > 0) --shopRestFrames;
    if (!wasHome) {
        wasHome = true;
        errand = Errand::Unload;
        refusingCages.clear();
        unloadCage = nullptr;
        watchedFrames = 0;
    }

    if (errand == Errand::Unload) {
        // Empty hands or no cage left to try both end the unloading, even if witches are still
        // held.
        const Cage* cage = held > 0 ? NextCage() : nullptr;
        if (cage == nullptr) {
            errand = Errand::Watch;
        } else {
            // A new cage gets its own starting count and its full patience.
            if (cage != unloadCage) {
                unloadCage = cage;
                heldAtLastDrop = held;
                framesSinceDrop = 0;
            }
            // Returning while still walking keeps the patience count below to the steps spent
            // standing in the zone.
            if (!WalkTowards(cage->eventZone->GetNode().Position(), kZoneReach)) return;
            // Standing in the zone: the witches fly over one by one; a cage that takes none of them
            // (or is full) is left for the next.
            if (held < heldAtLastDrop) {
                heldAtLastDrop = held;
                framesSinceDrop = 0;
            } else if (++framesSinceDrop > kUnloadPatienceFrames) {
                // NextCage passes over the cages listed here, so the next step moves on to
                // another. The list is emptied at the next homecoming.
                refusingCages.push_back(cage);
            }
            return;
        }
    }

    if (errand == Errand::Watch) {
        if (const BurningPillar* lightable = LightablePillar()) {
            // Work at home: the watch starts over once it is done.
            watchedFrames = 0;
            Light(*lightable);
            return;
        }
        if (const PickUpResource* pickUp = NearestPickUp(hero.GetNode().Position())) {
            // Coins on the ground: walk over them.
            watchedFrames = 0;
            WalkTowards(pickUp->GetNode().Position(), kPickUpReach);
            return;
        }
        glm::vec3 guided{0.0f};
        if (GuidedSpot(guided)) {
            // The tutorial's arrow or marker shows the way: a new player goes there.
            watchedFrames = 0;
            WalkTowards(guided, kZoneReach);
            return;
        }
        // The order matters: calling Station() fills in the station pointer that the last test
        // dereferences.
        if (WantsUpgrade() && Station() != nullptr && station->eventZone != nullptr) {
            // Standing on the station's zone opens the shop.
            watchedFrames = 0;
            WalkTowards(station->eventZone->GetNode().Position(), kZoneReach);
            return;
        }
        // Coins for the next zone of a lane: pay at its buy spot.
        if (const Zone* zone = AffordableBuySpot()) {
            watchedFrames = 0;
            WalkTowards(zone->eventZone->GetNode().Position(), kZoneReach);
            return;
        }
        const LocationController* locations = registry.LocationController;
        const BurningPillar* pillar = locations != nullptr && !locations->LocationPillars().empty()
                                          ? locations->LocationPillars().front()
                                          : nullptr;
        const bool bagFull = backpack != nullptr && backpack->IsFull();
        // With a full backpack the counter is not touched and the hero stays for as long as it is
        // full. Otherwise the step that brings the count to kWatchFrames falls through to Travel,
        // as does a location without pillars.
        if (pillar != nullptr && (bagFull || ++watchedFrames < kWatchFrames)) {
            // Beside the pillar, clear of its lighting spot, facing the crowd.
            WalkTowards(pillar->GetNode().Position() + kWatchOffset, kZoneReach);
            return;
        }
        errand = Errand::Travel;
    }

    // Found by its node name in each step, so renaming that node in the scene would leave the hero
    // standing here.
    const engine::Node* gate = scene.Root().Find("CatchWitchersPoint");
    if (gate == nullptr) {
        ReleaseStick();
        return;
    }
    // Standing on the gate's floor zone carries the hero away.
    WalkTowards(gate->Position(), kZoneReach);
}

// Returns null without a pool or a match, and Home then goes on to its next choice.
const PickUpResource* Autopilot::NearestPickUp(const glm::vec3& from) const {
    const PickUpsPoolController* pool = registry.PickUpsPoolController;
    if (pool == nullptr) return nullptr;
    const PickUpResource* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const PickUpResource* pickUp : pool->PickUpResourcesPool()) {
        if (!pickUp->IsBusy() || !pickUp->canPickUp || !pickUp->GetNode().ActiveInHierarchy()) continue;
        const float distance = glm::distance(Flat(pickUp->GetNode().Position()), Flat(from));
        if (distance < best) {
            best = distance;
            nearest = pickUp;
        }
    }
    return nearest;
}

// Takes the first suitable cage in list order, not the nearest, so the choice stays the same while
// the hero walks and his patience count is not restarted.
const Cage* Autopilot::NextCage() const {
    const LocationController* locations = registry.LocationController;
    if (locations == nullptr) return nullptr;
    for (const Cage* cage : locations->LocationCages()) {
        // A cage whose floor zone does not show (the tutorial keeps it for later) takes nothing.
        if (cage->eventZone == nullptr || !cage->eventZone->GetNode().ActiveInHierarchy()) continue;
        if (std::find(refusingCages.begin(), refusingCages.end(), cage) != refusingCages.end()) continue;
        // The capacity bar shows a free slot.
        const HorizontalGrid* grid = cage->horizontalGrid;
        // A cage without a grid counts as having room; kUnloadPatienceFrames then decides whether
        // it takes witches.
        if (grid != nullptr && grid->Count() >= grid->Size()) continue;
        return cage;
    }
    return nullptr;
}

// A pillar qualifies when a witch is attached to it and its lighting trigger is active; the first
// such one wins.
const BurningPillar* Autopilot::LightablePillar() const {
    const LocationController* locations = registry.LocationController;
    if (locations == nullptr) return nullptr;
    for (const BurningPillar* pillar : locations->LocationPillars()) {
        if (pillar->eventTrigger == nullptr || !pillar->GetNode().ActiveInHierarchy()) continue;
        if (pillar->ParentWitch() != nullptr && pillar->eventTrigger->GetNode().ActiveInHierarchy())
            return pillar;
    }
    return nullptr;
}

// Keeps no state of its own: each step looks at the hero's back again, so the goal switches from
// the torch place to the pillar as soon as a torch shows there.
void Autopilot::Light(const BurningPillar& pillar) {
    const PlayerController& hero = *registry.PlayerController;
    const bool torchOnBack = hero.spineTorchTransform != nullptr && hero.spineTorchTransform->ActiveSelf();
    if (!torchOnBack) {
        const TorchPlace* torchPlace = registry.TorchPlace;
        if (torchPlace == nullptr) {
            ReleaseStick();
            return;
        }
        // Standing on the torch place's zone tops the torches up.
        WalkTowards(torchPlace->TorchPlaceForMinions(), kZoneReach);
        return;
    }
    // Standing in the lighting zone starts the mini-game.
    WalkTowards(pillar.eventTrigger->GetNode().Position(), kZoneReach);
}

// Spreads one swipe over several steps: a press at step 0, moves in between, a lift at step
// kSwipeFrames. With 4 frames the moves would land at 1/4, 2/4 and 3/4 of the way.
void Autopilot::SwipeUp(const UIMiniGame& miniGame) {
    if (swipeFrame == 0) {
        const engine::UIRect* area = miniGame.eventTrigger != nullptr
                                         ? miniGame.eventTrigger->GetNode().GetComponent<engine::UIRect>()
                                         : nullptr;
        const engine::Canvas* canvas = engine::Canvas::Enclosing(miniGame.GetNode());
        // swipeFrame stays 0 here, so the press is tried again in the next step.
        if (area == nullptr || canvas == nullptr) return;
        const glm::vec2 centre = area->ScreenRect().Center();
        const float length = kSwipeLength * canvas->ScaleFactor();
        // Both ends are fixed at the press, so the swipe stays straight even if the area moves
        // meanwhile.
        swipeStart = centre - glm::vec2(0.0f, length * 0.5f);
        swipeEnd = centre + glm::vec2(0.0f, length * 0.5f);
        Send(engine::PointerPhase::Down, kSwipeFinger, swipeStart);
    } else if (swipeFrame < kSwipeFrames) {
        const float along = static_cast<float>(swipeFrame) / static_cast<float>(kSwipeFrames);
        Send(engine::PointerPhase::Move, kSwipeFinger, swipeStart + (swipeEnd - swipeStart) * along);
    } else {
        Send(engine::PointerPhase::Up, kSwipeFinger, swipeEnd);
        ++swipes;
        swipeFrame = 0;
        waitFrames = kAfterSwipeFrames;
        // Leaves before the increment below, so the next swipe starts with a press again.
        return;
    }
    ++swipeFrame;
}

// The marker takes precedence over the arrow. On false, spot is left as the caller set it.
bool Autopilot::GuidedSpot(glm::vec3& spot) const {
    const TutorialArrow* arrow = registry.TutorialArrow;
    if (arrow == nullptr || !arrow->IsGuiding()) return false;
    const TutorialTargetArrow* marker = arrow->tutorialTargetArrow;
    if (marker != nullptr && marker->IsShown()) {
        spot = marker->GetNode().Position();
    } else if (arrow->IsShown()) {
        spot = arrow->TargetPosition();
    } else {
        return false;
    }
    // Both float over the spot to stand on.
    spot.y = registry.PlayerController->GetNode().Position().y;
    return true;
}

// Returns the zone to stand on, while the price belongs to the zone after it in the chain.
const Zone* Autopilot::AffordableBuySpot() const {
    const ZonesController* zones = registry.ZonesController;
    const PlayerController* hero = registry.PlayerController;
    if (zones == nullptr || hero == nullptr) return nullptr;
    // The coin counter of the head-up display shows what the record holds.
    const PlayerStorage* storage = hero->playerStorageSO;
    if (storage == nullptr || !storage->ConcretePlayerData) return nullptr;
    const int coins = storage->ConcretePlayerData->PlayerInventory.GetResourceCount(ResourceType::Coin);
    for (const ZoneSet& chain : zones->zones) {
        for (const Zone* zone : chain.Zones) {
            if (zone->buyZone == nullptr || !zone->buyZone->ActiveInHierarchy() || zone->eventZone == nullptr) continue;
            const Zone* next = zone->NextZone();
            const PlayerZone* record = next != nullptr ? next->PlayerZoneData() : nullptr;
            if (record == nullptr) continue;
            // Earlier payments count: a price of 50 with 30 collected leaves 20 missing, so 20
            // coins are enough and 19 are not. Nothing missing means it is paid for, and the zone
            // is skipped.
            const int missing = next->Price - record->Collected;
            if (missing > 0 && coins >= missing) return zone;
        }
    }
    return nullptr;
}

bool Autopilot::WantsUpgrade() const {
    // Without this rest, an upgrade still affordable after closing would send the hero straight
    // back into the shop.
    if (shopRestFrames > 0) return false;
    const UIUpgradeBuild* shop = ShopPanel();
    if (shop == nullptr || shop->pageNotifields == nullptr) return false;
    for (const auto* list : {&shop->upgradePlayerProperties, &shop->personalPlayerProperties}) {
        for (PlayerPropertyType property : *list) {
            if (shop->pageNotifields->CanPay(property)) return true;
        }
    }
    return false;
}

// Also fills shopItems, which Shop reads afterwards, so the items may be used only after a true
// result.
bool Autopilot::ShopSettled(const UIUpgradeBuild& shop) {
    // Compared exactly: a window resting at 0.01 would count as still sliding.
    if (shop.windowTransform == nullptr || shop.windowTransform->AnchoredPosition().y != 0.0f) return false;
    shop.ShownItems(shopItems);
    for (const ItemView* item : shopItems) {
        if (item->container != nullptr && item->container->AnchoredPosition().y != 0.0f) return false;
    }
    return true;
}

// Makes one purchase per visit, then closes. Every tap may be refused by the cooldown, so state
// changes only when tapPending shows that the press went out; otherwise the next step tries again.
void Autopilot::Shop(const UIUpgradeBuild& shop) {
    // Sliding out, or not yet in: hands off.
    if (!shop.IsOpen() || !ShopSettled(shop)) {
        shopFrames = 0;
        return;
    }
    if (++shopFrames < kReadFrames) return;
    if (!boughtThisVisit) {
        // What a pointing hand shows is bought first; else the cheapest level: read this page's
        // prices, look at the other page when its marker says it has something to buy, then take
        // the cheaper of the two.
        const ItemView* chosen = nullptr;
        bool pointed = false;
        for (const ItemView* item : shopItems) {
            // Items that cannot be bought now are passed over, so chosen stays null when the page
            // has nothing to offer. On equal prices the first one is kept.
            if (!Usable(item->buttonUpgrade)) continue;
            if (Shows(item->tutorialHand)) {
                chosen = item;
                pointed = true;
                break;
            }
            if (chosen == nullptr || ShownPrice(*item) < ShownPrice(*chosen)) chosen = item;
        }
        const int page = static_cast<int>(shop.CurrencyPage());
        // Remembered across the page change. If this page's cheapest is 30 and the other turns out
        // to be 20, the purchase happens there; if it is 40, the 30 here wins and the pages are
        // switched back, as long as the marker here shows.
        pagePrices[page] = chosen != nullptr ? ShownPrice(*chosen) : kNoPrice;
        for (const PageButton& button : shop.pageButtons) {
            const int other = static_cast<int>(button.ButtonType);
            if (pointed || other == page || !Usable(button.button)) continue;
            const bool cheaper = Shows(button.notifyTransform) &&
                                 (pagePrices[other] == kUnread || pagePrices[other] < pagePrices[page]);
            if (!Shows(button.handTransform) && !cheaper) continue;
            Tap(*button.button);
            // A new page has to be shown for the full reading time before it is acted on.
            if (tapPending) shopFrames = 0;
            return;
        }
        if (chosen != nullptr) {
            Tap(*chosen->buttonUpgrade);
            if (tapPending) {
                boughtThisVisit = true;
                ++purchases;
            }
            return;
        }
    }
    // Reached after the purchase, and also when neither page gave anything to tap.
    if (!Usable(shop.buttonClose)) return;
    Tap(*shop.buttonClose);
    if (!tapPending) return;
    boughtThisVisit = false;
    // Levels and coins may differ by the next visit, so both pages have to be read afresh.
    pagePrices.fill(kUnread);
    shopRestFrames = kShopRestFrames;
}

bool Autopilot::Shows(const engine::UIRect* rect) {
    return rect != nullptr && rect->GetNode().ActiveInHierarchy();
}

// Reads the leading digits: "120 x" gives 120, while an empty text, one starting with a letter or
// a number too large for int gives kNoPrice.
int Autopilot::ShownPrice(const ItemView& item) {
    if (item.priceText == nullptr) return kNoPrice;
    const std::string& text = item.priceText->text;
    int price = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
    return error == std::errc() ? price : kNoPrice;
}

// Plans a new path every kPathFrames calls and reuses it in between. Without navigation or without
// a path the hero heads straight for the goal.
glm::vec3 Autopilot::Waypoint(const glm::vec3& from, const glm::vec3& goal) {
    const engine::NavigationWorld* navigation = engine::NavigationWorld::Of(scene);
    if (navigation == nullptr) return goal;
    if (++pathAge >= kPathFrames) {
        pathAge = 0;
        // A failed search must not leave corners in place that lead to an earlier goal.
        if (!navigation->CalculatePath(from, goal, kAllAreas, path)) path.Clear();
    }
    // With corners 0.3 and 2.0 away, the first is taken as reached and the second is returned.
    for (const glm::vec3& corner : path.Corners()) {
        if (glm::distance(Flat(corner), Flat(from)) > kCornerReached) return corner;
    }
    return goal;
}

// Null means to Hunt that the location is cleared; a missing controller gives the same answer.
Witch* Autopilot::NearestLivingWitch(const glm::vec3& from) const {
    const WitchesController* witches = registry.WitchesController;
    if (witches == nullptr) return nullptr;
    Witch* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Witch* witch : witches->Witches()) {
        if (!witch->GetNode().ActiveInHierarchy() || witch->IsDestructed()) continue;
        const float distance = glm::distance(Flat(witch->GetNode().Position()), Flat(from));
        if (distance < best) {
            best = distance;
            nearest = witch;
        }
    }
    return nearest;
}

// Only presses; the next Step lifts the finger. Step returns early while a tap is pending, so
// tapPending is false on entry and tells the caller afterwards whether this call pressed.
void Autopilot::Tap(const engine::Button& button) {
    if (tapCooldown > 0) return;
    const auto* rect = button.GetNode().GetComponent<engine::UIRect>();
    if (rect == nullptr) return;
    tapPosition = rect->ScreenRect().Center();
    Send(engine::PointerPhase::Down, kTapFinger, tapPosition);
    tapPending = true;
    tapCooldown = kTapFrames;
    ++taps;
}

// Presses the stick if needed and moves the thumb in the same step. The direction is a unit vector
// or zero, and zero rests the thumb in the middle.
void Autopilot::HoldStick(glm::vec2 direction) {
    const Joystick* joystick = registry.CurrencyJoystick;
    glm::vec2 centre(0.0f);
    float radius = 0.0f;
    if (joystick == nullptr || !joystick->GetStickAnchor(centre, radius)) {
        ReleaseStick();
        return;
    }
    if (thumb == Thumb::Up) {
        Send(engine::PointerPhase::Down, kStickFinger, centre);
        thumb = Thumb::Down;
        // Kept from the press on, so later moves are measured from where the thumb landed, even if
        // the anchor has moved.
        stickCentre = centre;
    }
    // Centre (270, 200), radius 100 and direction (0.6, 0.8) put the thumb at (330, 280).
    Send(engine::PointerPhase::Move, kStickFinger, stickCentre + direction * radius);
}

// May be called in every step: with the thumb up it does nothing, so no stray lift is queued.
void Autopilot::ReleaseStick() {
    if (thumb == Thumb::Up) return;
    Send(engine::PointerPhase::Up, kStickFinger, stickCentre);
    thumb = Thumb::Up;
}

// All touches leave through here. The total counts events, not gestures: a tap adds two.
void Autopilot::Send(engine::PointerPhase phase, int finger, glm::vec2 position) {
    input.Queue({phase, finger, position});
    ++touches;
}

LevelEndPanel* Autopilot::ShownLevelEndPanel() const {
    for (IInterfacePanel* panel : UIController::InterfacePanels) {
        // dynamic_cast gives null for other panel types and for null entries alike, so one test
        // covers both.
        auto* levelEnd = dynamic_cast<LevelEndPanel*>(panel);
        if (levelEnd != nullptr && levelEnd->IsShown()) return levelEnd;
    }
    return nullptr;
}

UIMiniGame* Autopilot::ShownMiniGame() const {
    for (IInterfacePanel* panel : UIController::InterfacePanels) {
        auto* miniGame = dynamic_cast<UIMiniGame*>(panel);
        if (miniGame != nullptr && miniGame->IsShown()) return miniGame;
    }
    return nullptr;
}

// Unlike the searches for shown panels, this returns the shop even while it is hidden, because
// WantsUpgrade reads its lists before it opens.
UIUpgradeBuild* Autopilot::ShopPanel() const {
    for (IInterfacePanel* panel : UIController::InterfacePanels) {
        if (auto* shop = dynamic_cast<UIUpgradeBuild*>(panel)) return shop;
    }
    return nullptr;
}

const UpgradeBuild* Autopilot::Station() {
    // Searched for until found, then kept, so the station must stay alive for as long as it is
    // used here.
    if (station == nullptr) station = scene.Root().GetComponentInChildren<UpgradeBuild>();
    return station;
}

// Step takes null as the sign of loading or travelling and lets go of the stick.
GamePanelController* Autopilot::ShownGamePanel() const {
    for (IInterfacePanel* panel : UIController::InterfacePanels) {
        auto* game = dynamic_cast<GamePanelController*>(panel);
        if (game != nullptr && game->IsShown()) return game;
    }
    return nullptr;
}
