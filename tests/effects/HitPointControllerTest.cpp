/*
 * Drives HitPointController the way the game would, by raising its two static actions, one for
 * counts and one for texts, and then reads the result from its pool of HitPointObjects. The
 * fixture builds a scene with a main camera, since shown objects turn to it and their spacing is
 * measured in its view. Time passes only when a test steps the scene, so lifetimes and joins are
 * exact to the frame. Single tests cover the pool, texts, icons, lifetime and enabling; a
 * parameterised suite then plays short series of shots and compares what is left showing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "camera/CameraBrain.h"
#include "camera/CineCameraController.h"
#include "content/EffectsContent.h"
#include "content/ResourceIcons.h"
#include "core/DependencyContainer.h"
#include "effects/HitPointController.h"
#include "effects/HitPointObject.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace {

struct HitPointControllerTest : ::testing::Test {
    engine::Scene scene;
    DependencyContainer registry;
    HitPointController* controller = nullptr;
    engine::Node* cameraNode = nullptr;

    void SetUp() override {
        scene.Instantiate([&](engine::Node& root) {
            cameraNode = &root.CreateChild("Camera");
            cameraNode->SetPosition({0.0f, 12.0f, -10.0f});
            cameraNode->AddComponent<engine::Camera>().isMain = true;
            cameraNode->AddComponent<CameraBrain>();
            root.CreateChild("Rig").AddComponent<CineCameraController>().dependencyContainerSO = &registry;
            controller = &root.CreateChild("HitPoints").AddComponent<HitPointController>();
            controller->dependencyContainerSO = &registry;
            // The pool exists as soon as SetUp returns, before any frame is stepped, so the
            // template and the container must be set inside this build callback.
            controller->hitPointTemplate = &EffectsContent::HitPoint;
        });
    }
    // The actions are static and outlive the scene. Clearing them keeps a listener of this test's
    // controller from being called by the next test's raise.
    void TearDown() override {
        scene.DestroyAll();
        HitPointController::PlayHitPointAction.Clear();
        HitPointController::PlayHitPointStringAction.Clear();
    }
    // One step is a sixtieth of a second, so 150 frames are 2.5 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Step(engine::Clock::kFixedStep);
    }
    // An object counts only when it is both busy and active, so one that is half parked is not
    // taken for a shown one.
    int Shown() const {
        int n = 0;
        for (auto* h : controller->HitPointObjects())
            n += h->IsBusy() && h->GetNode().ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(HitPointControllerTest, MakesAParkedPoolWhenCreated) {
    ASSERT_EQ(controller->HitPointObjects().size(), 15u);
    for (auto* h : controller->HitPointObjects()) {
        EXPECT_FALSE(h->IsBusy());
        EXPECT_FALSE(h->GetNode().ActiveSelf());
    }
}

TEST_F(HitPointControllerTest, CountsAndTextsShowAsAsked) {
    struct Case {
        int count;
        const char* text;
        const char* shown;
    };
    // A gain gets a plus sign, while zero and losses print as they are. The text rows ignore their
    // count, and the last one shows that an empty text stays empty instead of turning into "0".
    const std::vector<Case> cases = {{5, nullptr, "+5"},     {0, nullptr, "0"},           {-1, nullptr, "-1"},
                                     {150, nullptr, "+150"}, {0, "NO MONEY", "NO MONEY"}, {0, "", ""}};
    const engine::Color gold = engine::Color::Hex(0xFFC83D);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // Far enough apart that none joins or steps aside of another.
        const glm::vec3 at(1.0f, 2.0f + 3.0f * static_cast<float>(i), 3.0f);
        if (cases[i].text == nullptr) {
            HitPointController::PlayHitPointAction.Raise(at, cases[i].count, gold, nullptr, 1.5f);
        } else {
            HitPointController::PlayHitPointStringAction.Raise(at, cases[i].text, gold, nullptr, 1.5f);
        }
        // No frame is stepped in this loop, so earlier objects stay busy and request i lands in
        // pool object i. This needs fewer rows than the 15 pooled objects.
        HitPointObject& shown = *controller->HitPointObjects()[i];
        EXPECT_TRUE(shown.IsBusy());
        EXPECT_TRUE(shown.GetNode().ActiveSelf());
        EXPECT_EQ(shown.textMesh->text, cases[i].shown);
        EXPECT_EQ(shown.textMesh->color.r, gold.r);
        EXPECT_FLOAT_EQ(shown.GetNode().Position().y, at.y);
        EXPECT_FLOAT_EQ(shown.ContentContainer->GetNode().LocalScale().x, 1.5f);
    }
}

TEST_F(HitPointControllerTest, TheIconShowsOnlyWhenGiven) {
    const engine::Sprite& coin = ResourceIcons::Icon(ResourceType::Coin);
    HitPointController::PlayHitPointAction.Raise({0, 0, 0}, 5, engine::Color::White(), &coin, 1.0f);
    HitPointController::PlayHitPointAction.Raise({0, 0, 0}, 5, engine::Color::White(), nullptr, 1.0f);
    const auto& pool = controller->HitPointObjects();
    EXPECT_TRUE(pool[0]->iconHit->Enabled());
    EXPECT_EQ(pool[0]->iconHit->sprite, coin.Name());
    EXPECT_FALSE(pool[1]->iconHit->Enabled());
    // A reused copy loses the icon of its last show.
    Frames(150);
    // The 150 frames outlast the 2.4 s lifetime, so the first objects are free again and this show
    // takes pool[0], which last carried the coin.
    HitPointController::PlayHitPointStringAction.Raise({0, 0, 0}, "MAX", engine::Color::White(), nullptr,
                                                       1.0f);
    EXPECT_FALSE(pool[0]->iconHit->Enabled());
}

// Looks at the last frame of life and the one after it: 143 / 60 is still short of 2.4 s, and the
// 144th step reaches it and parks the object.
TEST_F(HitPointControllerTest, LivesForTwoPointFourSecondsOfGameTime) {
    HitPointController::PlayHitPointAction.Raise({0, 0, 0}, 1, engine::Color::White(), nullptr, 1.0f);
    Frames(143);  // 2.383 s
    EXPECT_EQ(Shown(), 1);
    Frames(1);  // 2.4 s
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(controller->HitPointObjects()[0]->IsBusy());
}

TEST_F(HitPointControllerTest, MoreThanFifteenAtOnceGrowThePoolForGood) {
    // The spots are 3 units apart so that no two requests join. Joined ones would share an object
    // and the sixteenth would not have to grow the pool.
    for (int i = 0; i < 16; ++i) {
        HitPointController::PlayHitPointAction.Raise({3.0f * static_cast<float>(i), 0, 0}, i,
                                                     engine::Color::White(), nullptr, 1.0f);
    }
    EXPECT_EQ(controller->HitPointObjects().size(), 16u);
    EXPECT_EQ(Shown(), 16);
    Frames(150);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(controller->HitPointObjects().size(), 16u);
}

TEST_F(HitPointControllerTest, TurnsTowardsTheMainCamera) {
    const glm::vec3 at(4.0f, 1.0f, 2.0f);
    HitPointController::PlayHitPointAction.Raise(at, 3, engine::Color::White(), nullptr, 1.0f);
    const engine::Node& node = controller->HitPointObjects()[0]->GetNode();
    // From the spot to the camera is (-4, 11, -12) before normalising. A dot product of unit
    // vectors above 0.999 allows about 2.5 degrees of error. No frame is stepped, so the object
    // must already be turned when the raise returns.
    const glm::vec3 toCamera = glm::normalize(cameraNode->Position() - at);
    EXPECT_GT(glm::dot(node.Forward(), toCamera), 0.999f);
}

// A request made while the controller is disabled is dropped, not kept for later: after enabling,
// only the new text shows, so the count is 1 and not 2. Enabling must also make it listen again.
TEST_F(HitPointControllerTest, ListensOnlyWhileEnabled) {
    controller->SetEnabled(false);
    HitPointController::PlayHitPointAction.Raise({0, 0, 0}, 3, engine::Color::White(), nullptr, 1.0f);
    EXPECT_EQ(Shown(), 0);
    controller->SetEnabled(true);
    HitPointController::PlayHitPointStringAction.Raise({0, 0, 0}, "FULL", engine::Color::White(), nullptr,
                                                       1.0f);
    EXPECT_EQ(Shown(), 1);
}

// A quick series at one spot of the screen stays readable: counts of one kind join, a repeated text
// shows once, and different things stand one above the other instead of covering each other.
struct Shot {
    float after;  // seconds after the last one
    glm::vec3 where;
    int count;
    const char* text;  // null: the count
    bool coin;         // with the coin icon
    bool warning;      // in the warning colour (else white)
};

// For both flags, false means that the property is not checked, not that its opposite is expected.
struct SeriesCase {
    const char* name;
    std::vector<Shot> shots;
    std::vector<std::string> shown;  // the texts shown at the end, in pool order
    bool apart;                      // no two shown ones cover each other on the screen
    bool onTheirSpots;               // each shown one stands exactly where it was asked for
};

// GoogleTest finds this by its name and argument type and prints the case's name in messages
// instead of the raw bytes of the struct.
void PrintTo(const SeriesCase& c, std::ostream* os) {
    *os << c.name;
}

class HitPointSeriesTest : public HitPointControllerTest, public ::testing::WithParamInterface<SeriesCase> {};

TEST_P(HitPointSeriesTest, AQuickSeriesAtOneSpotJoinsOrStandsSideBySide) {
    const SeriesCase& c = GetParam();
    const engine::Sprite& coin = ResourceIcons::Icon(ResourceType::Coin);
    const engine::Color warning = engine::Color::Hex(0xFF4040);
    std::vector<glm::vec3> spots;
    for (const Shot& shot : c.shots) {
        // Adding 0.5 before the cast rounds to the nearest frame, so a product just under a whole
        // number does not lose one: 0.3 s is 18 frames. A first shot with 0 steps nothing.
        Frames(static_cast<int>(shot.after * 60.0f + 0.5f));
        const engine::Color color = shot.warning ? warning : engine::Color::White();
        const engine::Sprite* icon = shot.coin ? &coin : nullptr;
        if (shot.text == nullptr) {
            HitPointController::PlayHitPointAction.Raise(shot.where, shot.count, color, icon, 1.0f);
        } else {
            HitPointController::PlayHitPointStringAction.Raise(shot.where, shot.text, color, icon, 1.0f);
        }
        spots.push_back(shot.where);
    }
    std::vector<std::string> texts;
    std::vector<glm::vec3> positions;
    for (HitPointObject* h : controller->HitPointObjects()) {
        if (!h->IsBusy() || !h->GetNode().ActiveSelf()) continue;
        texts.push_back(h->textMesh->text);
        positions.push_back(h->GetNode().Position());
    }
    // Comparing the whole list also checks how many are showing: two joined coins must leave one
    // "+10", not a "+10" beside a "+5".
    EXPECT_EQ(texts, c.shown);
    // Distances are taken along the camera's own axes, leaving depth out, because two objects far
    // apart in depth can still cover each other on the screen.
    const glm::vec3 across = cameraNode->Right();
    const glm::vec3 up = cameraNode->Up();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (c.onTheirSpots) {
            const bool onOne = std::any_of(spots.begin(), spots.end(), [&](glm::vec3 s) {
                return glm::distance(s, positions[i]) < 1e-4f;
            });
            EXPECT_TRUE(onOne) << i;
        }
        // Each pair is compared once, and none when the case does not ask for it.
        for (std::size_t j = i + 1; c.apart && j < positions.size(); ++j) {
            // A line of text up or down the view, or a short number's width across it.
            const glm::vec3 d = positions[i] - positions[j];
            // Being clear in one direction is enough. The small slack lets objects stacked exactly
            // one line height apart pass despite float rounding.
            EXPECT_TRUE(std::abs(glm::dot(d, up)) >= HitPointController::kLineHeight - 1e-4f ||
                        std::abs(glm::dot(d, across)) >= HitPointController::kSpotWidth)
                << i << " " << j;
        }
    }
}

// Seen from kSpot, kNear is about 0.94 units away, close enough for coins to join, while kFar is 6
// units away and keeps its own number.
const glm::vec3 kSpot{2.0f, 1.0f, 1.0f};
const glm::vec3 kNear{2.8f, 1.0f, 1.5f};
const glm::vec3 kFar{8.0f, 1.0f, 1.0f};
const glm::vec3 kBehind{2.0f, 1.0f, 4.0f};  // further along the view: the same point on the screen

// Every series ends within the 2.4 s lifetime, so nothing has expired when the texts are compared.
// In the fading case the second coin comes after 1.8 s: the first still shows but no longer takes
// additions, so two "+5" stand on the same spot, which is why that case does not ask for them to
// be apart. The case names become test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    HitPoints, HitPointSeriesTest,
    ::testing::Values(
        SeriesCase{"CoinsAtOneSpotJoin",
                   {{0, kSpot, 5, nullptr, true, false}, {0.2f, kSpot, 5, nullptr, true, false}},
                   {"+10"},
                   false,
                   true},
        SeriesCase{"CoinsPickedUpWalkingJoinWhereTheLastWas",
                   {{0, kSpot, 5, nullptr, true, false},
                    {0.3f, kNear, 5, nullptr, true, false},
                    {0.3f, kSpot, 5, nullptr, true, false}},
                   {"+15"},
                   false,
                   true},
        SeriesCase{"CoinsOneBehindTheOtherOnTheScreenJoin",
                   {{0, kSpot, 5, nullptr, true, false}, {0.2f, kBehind, 5, nullptr, true, false}},
                   {"+10"},
                   false,
                   true},
        SeriesCase{"ACoinAfterTheLastBeganToFadeStandsAlone",
                   {{0, kSpot, 5, nullptr, true, false}, {1.8f, kSpot, 5, nullptr, true, false}},
                   {"+5", "+5"},
                   false,
                   true},
        SeriesCase{"DamageOnOneWitchAddsUp",
                   {{0, kSpot, -3, nullptr, false, true}, {0.1f, kSpot, -3, nullptr, false, true}},
                   {"-6"},
                   false,
                   true},
        SeriesCase{"ARepeatedTextShowsOnce",
                   {{0, kSpot, 0, "FULL", false, true}, {0.2f, kSpot, 0, "FULL", false, true}},
                   {"FULL"},
                   false,
                   true},
        SeriesCase{"AGainAndALossStandOneAboveTheOther",
                   {{0, kSpot, -3, nullptr, false, false}, {0.1f, kSpot, 3, nullptr, false, false}},
                   {"-3", "+3"},
                   true,
                   false},
        SeriesCase{"ThreeThingsAtOneSpotStandOneAboveAnother",
                   {{0, kSpot, 5, nullptr, true, false},
                    {0.1f, kSpot, -1, nullptr, false, true},
                    {0.1f, kSpot, 0, "MAX", false, true}},
                   {"+5", "-1", "MAX"},
                   true,
                   false},
        SeriesCase{"NumbersAtFarSpotsStayOnThem",
                   {{0, kSpot, 5, nullptr, true, false}, {0.1f, kFar, 5, nullptr, true, false}},
                   {"+5", "+5"},
                   false,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
