#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "content/HeroTemplate.h"
#include "core/DependencyContainer.h"
#include "core/GameStorage.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvent.h"
#include "hero/FixedJoystick.h"
#include "hero/PlayerController.h"
#include "persistence/PlayerStorage.h"

// A small scene with a physics world, a screen canvas with the joystick and the authored hero,
// prepared for play. The thumb is moved by calling the joystick's pointer handlers.
struct HeroTestRig {
    static constexpr float kDt = engine::Clock::kFixedStep;

    DependencyContainer registry;
    GameStorage gameStorage;
    PlayerStorage playerStorage;
    engine::Scene scene;
    engine::PhysicsWorld physics{scene};
    engine::Node* canvasNode = nullptr;
    engine::Node* heroNode = nullptr;
    FixedJoystick* joystick = nullptr;
    PlayerController* hero = nullptr;
    engine::Animator* animator = nullptr;
    engine::CharacterMover* mover = nullptr;

    explicit HeroTestRig(glm::vec3 heroStart = glm::vec3(0.0f)) {
        registry.InGame = true;
        scene.Instantiate([&](engine::Node& root) {
            canvasNode = &root.CreateChild("Canvas");
            canvasNode->AddComponent<engine::Canvas>();
            joystick = &HeroTemplate::BuildJoystick(canvasNode->CreateChild("Joystick"), registry);
            heroNode = &root.CreateChild("Hero");
            heroNode->SetPosition(heroStart);
            hero = &HeroTemplate::Build(*heroNode, registry, gameStorage, playerStorage);
        });
        animator = heroNode->GetComponent<engine::Animator>();
        mover = heroNode->GetComponent<engine::CharacterMover>();
        hero->PrepareToLevel();
        Step();  // the joystick finds its canvas before its first frame
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene.Step(kDt);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kDt + 0.5f)); }

    glm::vec2 RingCentre(float* radius = nullptr) const {
        glm::vec2 centre(0.0f);
        float r = 0.0f;
        joystick->GetStickAnchor(centre, r);
        if (radius != nullptr) *radius = r;
        return centre;
    }
    // Thumb at `offset` screen pixels from the ring's centre (down the first time, then drags).
    void Hold(glm::vec2 offset) {
        engine::PointerEvent event;
        event.position = RingCentre() + offset;
        if (!held) {
            joystick->OnPointerDown(event);
            held = true;
        } else {
            joystick->OnDrag(event);
        }
    }
    // Full deflection in a direction of the screen (x right, y up; up walks along world +z).
    void Push(glm::vec2 direction) {
        float radius = 0.0f;
        RingCentre(&radius);
        Hold(direction * radius * 2.0f);
    }
    void Release() {
        engine::PointerEvent event;
        event.position = RingCentre();
        joystick->OnPointerUp(event);
        held = false;
    }

    bool held = false;
};
