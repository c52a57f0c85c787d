#pragma once

#include <random>
#include <utility>
#include <vector>

namespace engine {
class Camera;
}
class Joystick;
class CineCameraController;
class PlayerController;
class LocationController;
class ResourcesBodyPool;
class PickUpsPoolController;
class WitchesController;
class HubWitchersController;
class ZonesController;
class OffScreenIndicator;
class EmptyObjectsPool;
class TorchPlace;
class TutorialArrowPath;
class TutorialController;
class TutorialArrow;
class VisitorsPoolController;

// The shared registry: one instance for the whole run. Long-lived controllers write their own entry
// when they are created; every other component reaches them through it. Entries are never cleared.
class DependencyContainer {
public:
    bool InGame = false;
    ::Joystick* CurrencyJoystick = nullptr;
    ::CineCameraController* CameraController = nullptr;
    engine::Camera* MainCamera = nullptr;
    ::PlayerController* PlayerController = nullptr;
    ::LocationController* LocationController = nullptr;
    ::ResourcesBodyPool* ResourcesBodyPool = nullptr;
    ::PickUpsPoolController* PickUpsPoolController = nullptr;
    ::WitchesController* WitchesController = nullptr;
    ::HubWitchersController* HubWitchersController = nullptr;
    ::ZonesController* ZonesController = nullptr;
    ::OffScreenIndicator* OffScreenIndicator = nullptr;
    ::EmptyObjectsPool* EmptyObjectsPool = nullptr;
    ::TorchPlace* TorchPlace = nullptr;
    ::TutorialArrowPath* TutorialArrowPath = nullptr;
    ::TutorialController* TutorialController = nullptr;
    ::TutorialArrow* TutorialArrow = nullptr;
    ::VisitorsPoolController* VisitorsPoolController = nullptr;

    // Nearest multiple of 5; a quotient exactly halfway goes to the even neighbour.
    static int Round(float n);
    // Size of one coin drop when paying a price of needCount.
    static int GetDropCount(int needCount);

    // Swaps every element with one drawn from before it (index 0 stays), so a two-element list
    // always comes back reversed. Each shuffle uses a generator of its own, seeded from a source
    // that starts from the clock; a game that seeds its randomness seeds this source too.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        std::mt19937 generator(NewSeed());
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::size_t j = 0;
            if (i > 0) j = std::uniform_int_distribution<std::size_t>(0, i - 1)(generator);
            std::swap(list[j], list[i]);
        }
        return list;
    }

    // Makes the shuffles that follow repeatable.
    static void SeedShuffles(unsigned seed);

private:
    static unsigned NewSeed();
};
