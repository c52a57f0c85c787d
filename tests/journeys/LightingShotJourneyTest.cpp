// The close-up of the hero lighting a pillar shows the hero, the pillar and its crowd whole, in
// portrait and in landscape, while aiming and while the witch burns; the fire staff are not in it
// and the tutorial's guidance stands down until the camera is back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/CameraBrain.h"
#include "camera/CineCameraController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Screen.h"
#include "hub/FirePersonal.h"
#include "hub/FirePersonalController.h"
#include "hub/Visitor.h"
#include "hub/VisitorsController.h"
#include "journeys/TutorialJourney.h"
#include "ui/UIMiniGame.h"
#include "upgrades/UIUpgradeBuild.h"

namespace {

constexpr float kFigureHeight = 2.0f;
constexpr float kPillarHeight = 4.0f;

struct ScreenShape {
    int width;
    int height;
};
constexpr ScreenShape kScreens[] = {{1080, 1920}, {1920, 1080}, {1170, 2532}};

struct Subject {
    std::string name;
    glm::vec3 base;
    float height;
};

struct LightingShotJourney : TutorialJourney {
    CameraType LiveCamera() { return Registry().CameraController->CurrencyCameraType(); }
    const FirePersonalController& Staff() {
        return *session->Scene().Root().GetComponentInChildren<FirePersonalController>();
    }
    bool AnyStaffDrawn() {
        for (const FirePersonal* person : Staff().FirePersonals()) {
            if (!person->IsBusy()) continue;
            std::vector<engine::MeshRenderer*> meshes;
            person->GetNode().GetComponentsInChildren(meshes);
            for (const engine::MeshRenderer* mesh : meshes) {
                if (mesh->IsActiveAndEnabled()) return true;
            }
        }
        return false;
    }
    bool GuidanceShows() {
        return Arrow().IsShown() || Arrow().tutorialTargetArrow->IsShown() || !Path().ResultPath().empty();
    }

    // In every screen shape: the hero, the pillar and each visitor of its crowd inside the view.
    void ExpectTheShotFramesEveryone(const std::string& moment) {
        BurningPillar& pillar = FirstPillar();
        std::vector<Subject> subjects{{"hero", Hero().GetNode().Position(), kFigureHeight},
                                      {"pillar", pillar.GetNode().Position(), kPillarHeight}};
        for (const Visitor* visitor : pillar.visitorsController->Visitors()) {
            if (visitor->GetNode().ActiveInHierarchy())
                subjects.push_back({"visitor", visitor->GetNode().Position(), kFigureHeight});
        }
        ASSERT_GT(subjects.size(), 2u) << moment << ": a crowd watches";
        for (const ScreenShape screen : kScreens) {
            engine::Screen::SetSize(screen.width, screen.height);
            Step();
            const std::string where = moment + ", " + std::to_string(screen.width) + "x" + std::to_string(screen.height);
            ASSERT_EQ(LiveCamera(), CameraType::MiniGame) << where;
            const engine::Camera* camera = engine::Camera::Main(session->Scene());
            ASSERT_NE(camera, nullptr);
            ASSERT_FALSE(camera->GetNode().GetComponent<CameraBrain>()->IsBlending()) << where;
            const glm::vec2 size = engine::Screen::Size();
            for (const Subject& subject : subjects) {
                for (const float up : {0.0f, subject.height}) {
                    const glm::vec3 p =
                        camera->WorldToScreenPoint(subject.base + glm::vec3(0.0f, up, 0.0f), size);
                    EXPECT_TRUE(p.x >= 0.0f && p.x <= size.x && p.y >= 0.0f && p.y <= size.y)
                        << where << ": the " << subject.name << " is cut off at " << p.x << ", " << p.y;
                }
            }
            EXPECT_FALSE(AnyStaffDrawn()) << where << ": fire staff in the shot";
            EXPECT_FALSE(GuidanceShows()) << where << ": the tutorial's guidance over the shot";
        }
        engine::Screen::SetSize(1080, 1920);
    }
};

TEST_F(LightingShotJourney, TheLightingCloseUpFramesHeroPillarAndCrowdWithoutStaffOrGuidance) {
    // Coins for the tutorial's next step, so that it would be led to as soon as the witch burns.
    StartInTheHubWith({ResourceType::Witch_Deer}, 5000);
    StartPilot();
    ASSERT_TRUE(RunUntil([&] { return Panel<UIMiniGame>().IsShown(); }, 60.0)) << "the hero never lights";
    pilot.reset();
    // A fire staff member hired while the hero aims, and the crowd arrived.
    Record().PlayerPropertiesValues.UpgradeProperty(PlayerPropertyType::FirePerson, 2);
    UIUpgradeBuild::OnUpgradePlayerPropertyAction.Raise(PlayerPropertyType::FirePerson);
    ASSERT_EQ(Staff().Count(), 1);
    Run(4.0);
    ASSERT_TRUE(Panel<UIMiniGame>().IsShown()) << "the swipe is still awaited";
    ExpectTheShotFramesEveryone("aiming");

    StartPilot();
    ASSERT_TRUE(RunUntil([&] { return FirstPillar().IsBurning(); }, 10.0)) << "the swipe lights nothing";
    pilot.reset();
    ExpectTheShotFramesEveryone("burning");

    ASSERT_TRUE(RunUntil([&] { return LiveCamera() == CameraType::GameCamera; }, 5.0));
    Run(1.5);
    EXPECT_TRUE(AnyStaffDrawn()) << "the staff are seen again";
    EXPECT_TRUE(GuidanceShows()) << "the tutorial leads on to its next step";
}

}  // namespace
