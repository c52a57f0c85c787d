#pragma once

#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "camera/CineCameraController.h"
#include "camera/VirtualCamera.h"
#include "content/FireYardContent.h"
#include "content/MiniGameContent.h"
#include "core/GameManager.h"
#include "effects/ParticleController.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavAreaGeometry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "hub/FirePersonal.h"
#include "hub/FirePersonalBaseState.h"
#include "hub/FirePersonalController.h"
#include "hub/FirePersonalSetFireState.h"
#include "hub/FireYardRig.h"
#include "hub/GridPoint.h"
#include "hub/PillarTestRig.h"
#include "hub/TorchPlace.h"
#include "ui/UIController.h"
#include "ui/UIMiniGame.h"
#include "upgrades/UIUpgradeBuild.h"

namespace hub_test {

// Panels asked for through the panel switcher, and the effects played.
struct ShowLog {
    std::vector<UIPanelType> alone;
    std::vector<std::pair<glm::vec3, ParticleType>> particles;
    void Listen() {
        UIController::ShowUIPanelAloneAction.Add(this, &ShowLog::Alone);
        ParticleController::PlayParticleAction.Add(this, &ShowLog::Particle);
    }
    void Alone(UIPanelType type) { alone.push_back(type); }
    void Particle(glm::vec3 at, ParticleType type) { particles.push_back({at, type}); }
};

// The pillar rig with the authored fire corner of the yard (torch place, staff posts and pool, on
// the rig's floor), the mini-game camera beside the game camera, and the mini-game panel over a
// screen canvas with the panel switcher. The hero stands far south; fires are added by the tests.
struct FireRig : PillarTestRig {
    engine::InputSystem input{scene};
    TorchPlace* torchPlace = nullptr;
    FirePersonalController* staff = nullptr;
    UIMiniGame* miniGame = nullptr;
    engine::Node* canvas = nullptr;
    VirtualCamera* miniGameCamera = nullptr;

    FireRig() {
        engine::Screen::SetSize(1080, 1920);
        engine::Node* miniCameraNode = nullptr;
        scene.Instantiate([&](engine::Node& root) {
            // The rig's floor is built already; the rack stands on it uncut.
            engine::NavAreaGeometry uncut;
            const FireYardContent::Built yard =
                FireYardContent::Build(root.CreateChild("Yard"), assets, uncut);
            torchPlace = yard.torchPlace;
            staff = yard.staff;
            canvas = &root.CreateChild("Canvas");
            canvas->AddComponent<engine::Canvas>();
            canvas->AddComponent<UIController>();
            miniGame = &MiniGameContent::Build(*canvas, assets);
            miniCameraNode = &root.CreateChild("MiniGameCamera");
            miniGameCamera = &miniCameraNode->AddComponent<VirtualCamera>();
        });
        // Live only when the rig switches to it.
        miniCameraNode->SetActive(false);
        registry.CameraController->cameraSettings.push_back({CameraType::MiniGame, miniGameCamera});
        Step();
    }
    ~FireRig() {
        scene.DestroyAll();
        UIController::InterfacePanels.clear();
    }

    int Torches() { return Record().PlayerInventory.GetResourceCount(ResourceType::Torch); }
    void GiveTorches(int count) { Record().PlayerInventory.AddResource(ResourceType::Torch, count); }
    // The fire-staff property at the level whose authored value is `staffCount`, announced as the
    // loading of the player or as an upgrade.
    void SetStaffLevel(int staffCount) {
        Record().PlayerPropertiesValues.UpgradeProperty(PlayerPropertyType::FirePerson, staffCount + 1);
    }
    void Hire(int staffCount) {
        SetStaffLevel(staffCount);
        staff->LoadPersons();
    }
    void HireAtLoad(int staffCount) {
        SetStaffLevel(staffCount);
        GameManager::PlayerLoadedAction.Raise();
    }
    void HireOnUpgrade(int staffCount) {
        SetStaffLevel(staffCount);
        UIUpgradeBuild::OnUpgradePlayerPropertyAction.Raise(PlayerPropertyType::FirePerson);
    }
    std::vector<FirePersonal*> Hired() const {
        std::vector<FirePersonal*> hired;
        for (FirePersonal* person : staff->FirePersonals()) {
            if (person->IsBusy()) hired.push_back(person);
        }
        return hired;
    }
    // A witch of the rig's kinds on the pillar, its crowd called.
    void Load(Fire& fire) { fire.pillar->AddPrison(ResourceType::Witch_Deer); }
    // The hero on the pillar's lighting spot, as the zone fires when the hero stands there.
    void HeroLights(Fire& fire) {
        hero->GetNode().SetPosition(fire.pillar->PointForMinions());
        fire.pillar->eventTrigger->OnInteractedAction.Raise();
    }
    // A finger swipes up the middle of the screen, in three frames.
    void SwipeUp() {
        const float scale = canvas->GetComponent<engine::Canvas>()->ScaleFactor();
        input.Queue({engine::PointerPhase::Down, 0, glm::vec2(540.0f, 600.0f) * scale});
        Step();
        input.Queue({engine::PointerPhase::Move, 0, glm::vec2(540.0f, 800.0f) * scale});
        Step();
        input.Queue({engine::PointerPhase::Up, 0, glm::vec2(540.0f, 1000.0f) * scale});
        Step();
    }
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / kDt); ++frame) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    static float Flat(const glm::vec3& a, const glm::vec3& b) {
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }
};

}  // namespace hub_test
