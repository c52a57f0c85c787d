/*
 * Checks how tutorial steps are ordered, which one the arrow leads to, when the tutorial counts as
 * over and which upgrade property is asked for. Steps are made in a bare scene and join the
 * controller when the level start hook is raised. From then on a change of completion is announced
 * through a static hook and moves the arrow to the first open step. Further tests drive steps
 * through the hooks for panels and inventory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DependencyContainer.h"
#include "core/GameManager.h"
#include "engine/events/Hook.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialTarget.h"
#include "tutorial/UpgradeTutorialControl.h"
#include "ui/InventoryList.h"
#include "ui/UIController.h"

namespace {

// A controller, an arrow and plain steps in a bare scene; the steps join at the level start.
struct TutorialRig : ::testing::Test {
    // Declared before the scene so that it is destroyed after it; the components keep a pointer to
    // it.
    DependencyContainer registry;
    engine::Scene scene;
    TutorialController* controller = nullptr;
    TutorialArrow* arrow = nullptr;
    int completions = 0;

    void SetUp() override {
        scene.Instantiate([&](engine::Node& root) {
            controller = &root.CreateChild("Tutorial").AddComponent<TutorialController>();
            controller->dependencyContainerSO = &registry;
            arrow = &root.CreateChild("Arrow").AddComponent<TutorialArrow>();
            arrow->dependencyContainerSO = &registry;
        });
        TutorialController::TutorialTargetCompletedAction.AddListener(this, [this] { ++completions; });
    }
    // The hooks are static and outlive the fixture. Without clearing them, the listener added in
    // SetUp would still point to this fixture in the next test.
    void TearDown() override { engine::HookBase::ClearAll(); }

    // The returned step belongs to the scene. It is not in the controller's list until
    // LevelStartAction is raised, so tests make their steps first.
    TutorialTarget& Step(const std::string& name, int priority, bool necessary = true) {
        TutorialTarget* made = nullptr;
        scene.Instantiate([&](engine::Node& root) {
            made = &root.CreateChild(name).AddComponent<TutorialTarget>();
            made->dependencyContainerSO = &registry;
            made->Priority = priority;
            made->Necessary = necessary;
        });
        return *made;
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const TutorialTarget* target : controller->tutorialTargets)
            names.push_back(target->GetNode().Name());
        return names;
    }
};

// The steps are made out of order on purpose. CageA and CageB share priority 10, so only their
// order of registration can put CageA first.
TEST_F(TutorialRig, StepsJoinInPriorityOrderAndEqualPrioritiesKeepTheirRegistrationOrder) {
    Step("Pillar", 30);
    Step("CageA", 10);
    Step("Gate", 0);
    Step("CageB", 10);
    GameManager::LevelStartAction.Raise();
    EXPECT_EQ(Order(), (std::vector<std::string>{"Gate", "CageA", "CageB", "Pillar"}));
    // Each registration is announced, and the arrow takes the first open step.
    EXPECT_EQ(completions, 4);
    ASSERT_NE(arrow->TutorialTarget, nullptr);
    EXPECT_EQ(arrow->TutorialTarget->GetNode().Name(), "Gate");
    // A second level start adds nothing twice.
    GameManager::LevelStartAction.Raise();
    EXPECT_EQ(Order().size(), 4u);
}

TEST_F(TutorialRig, WithNoStepsTheTutorialIsOverAndNothingIsCurrent) {
    EXPECT_TRUE(controller->IsTutorialCompleted());
    EXPECT_EQ(controller->GetTutorialTarget(), nullptr);
    const auto [active, property] = controller->GetCurrencyTargetProperty();
    EXPECT_FALSE(active);
    // With active false the property is just the fallback value, so callers have to look at the
    // flag first.
    EXPECT_EQ(property, PlayerPropertyType::AttackForce);
}

TEST_F(TutorialRig, AStepThatIsNotNecessaryNeverHoldsBackTheEndButIsStillAStep) {
    TutorialTarget& gate = Step("Gate", 0, false);
    TutorialTarget& cage = Step("Cage", 10);
    GameManager::LevelStartAction.Raise();
    EXPECT_FALSE(controller->IsTutorialCompleted());
    cage.SetCompleted(true);
    // Gate is still open here, but it is not necessary, so completing Cage alone ends the
    // tutorial. The controller and the arrow still lead to Gate, which means that being over does
    // not imply having no current step.
    EXPECT_TRUE(controller->IsTutorialCompleted());
    EXPECT_EQ(controller->GetTutorialTarget(), &gate);
    EXPECT_EQ(arrow->TutorialTarget, &gate);
    gate.SetCompleted(true);
    EXPECT_EQ(controller->GetTutorialTarget(), nullptr);
    EXPECT_EQ(arrow->TutorialTarget, nullptr);
    // A completion can be taken back.
    cage.SetCompleted(false);
    EXPECT_FALSE(controller->IsTutorialCompleted());
    // Both steps were done and the arrow had no target; reopening Cage makes it the first open
    // step again.
    EXPECT_EQ(arrow->TutorialTarget, &cage);
}

TEST_F(TutorialRig, SettingTheSameCompletionIsAnnouncedAgain) {
    TutorialTarget& cage = Step("Cage", 10);
    GameManager::LevelStartAction.Raise();
    // Taken after the level start, because joining the list raises the same hook.
    const int before = completions;
    cage.SetCompleted(false);
    cage.SetCompleted(false);
    // The step was open already, so neither call changes anything, yet both are announced.
    // Listeners must cope with repeated news.
    EXPECT_EQ(completions, before + 2);
}

TEST_F(TutorialRig, TheUpgradeStepsPropertyIsAskedForOnlyWhileTheArrowLeadsToItsOpenStep) {
    TutorialTarget& cage = Step("Cage", 10);
    TutorialTarget& upgrade = Step("Station", 40);
    UpgradeTutorialControl* control = nullptr;
    scene.Instantiate([&](engine::Node& root) {
        control = &root.CreateChild("RopeStep").AddComponent<UpgradeTutorialControl>();
        control->dependencyContainerSO = &registry;
        control->TargetProperty = PlayerPropertyType::RopeDistance;
        control->TutorialTarget = &upgrade;
    });
    GameManager::LevelStartAction.Raise();
    ASSERT_EQ(controller->upgradeTutorialControls.size(), 1u);
    // Cage, at priority 10, is still open and comes before Station at 40, so the upgrade step is
    // not the current one yet.
    EXPECT_FALSE(controller->GetCurrencyTargetProperty().first);

    cage.SetCompleted(true);
    const auto [active, property] = controller->GetCurrencyTargetProperty();
    EXPECT_TRUE(active);
    EXPECT_EQ(property, PlayerPropertyType::RopeDistance);

    upgrade.SetCompleted(true);
    // Once its step is done the control no longer counts, and the answer falls back to the same
    // pair as with no steps.
    EXPECT_EQ(controller->GetCurrencyTargetProperty(),
              std::make_pair(false, PlayerPropertyType::AttackForce));
}

// Panels are requested through two hooks, along and alone. The four calls go through both hooks in
// both directions, so a control that listened to only one of them would fail. No level start is
// raised: the marker does not depend on the step having joined.
TEST_F(TutorialRig, OpeningTheShopHidesTheUpgradeMarkerAndAnyOtherPanelBringsItBack) {
    TutorialTarget& upgrade = Step("Station", 40);
    upgrade.UseAdditionalArrow = true;
    scene.Instantiate([&](engine::Node& root) {
        auto& control = root.CreateChild("AttackStep").AddComponent<UpgradeTutorialControl>();
        control.dependencyContainerSO = &registry;
        control.TutorialTarget = &upgrade;
    });
    UIController::ShowUIPanelAlongAction.Raise(UIPanelType::UpgradeBuild);
    EXPECT_FALSE(upgrade.UseAdditionalArrow);
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::Game);
    EXPECT_TRUE(upgrade.UseAdditionalArrow);
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::UpgradeBuild);
    EXPECT_FALSE(upgrade.UseAdditionalArrow);
    UIController::ShowUIPanelAlongAction.Raise(UIPanelType::MiniGame);
    EXPECT_TRUE(upgrade.UseAdditionalArrow);
}

// A step of a hub place: always asked when the inventory changes.
struct PlaceStep : TutorialTarget {
    int asked = 0;
    // Does not call the base version, so being asked only raises the counter and leaves
    // CanCompleted alone.
    void InventoryUpdated() override { ++asked; }
};

TEST_F(TutorialRig, TheInventoryRefreshAsksAPlainStepOnlyWhileTheArrowLeadsToItAndAPlaceStepAlways) {
    TutorialTarget& current = Step("Gate", 0);
    TutorialTarget& later = Step("Station", 40);
    PlaceStep* place = nullptr;
    scene.Instantiate([&](engine::Node& root) {
        place = &root.CreateChild("Cage").AddComponent<PlaceStep>();
        place->dependencyContainerSO = &registry;
        place->Priority = 10;
        auto& list = root.CreateChild("Inventory").AddComponent<InventoryList>();
        list.dependencyContainerSO = &registry;
    });
    GameManager::LevelStartAction.Raise();
    ASSERT_EQ(arrow->TutorialTarget, &current);
    // Without a player record nothing is held: a step that is asked can no longer be completed.
    current.CanCompleted = true;
    later.CanCompleted = true;
    // The list calls its listeners about a tenth of a second apart, not all in one frame, so two
    // seconds leave time for several passes over these few.
    for (int frame = 0; frame < 120; ++frame)
        scene.Step(1.0f / 60.0f, 1.0f / 60.0f);
    // CanCompleted serves as a probe: it was set to true by hand, and being asked with nothing
    // held turns it to false. A value still true means the step was not asked.
    EXPECT_FALSE(current.CanCompleted);
    EXPECT_TRUE(later.CanCompleted) << "a plain step the arrow does not lead to was asked";
    EXPECT_GT(place->asked, 0);
}

}  // namespace
