/*
 * Raises the two static show requests on UIController and checks which fake panels get shown or
 * hidden, and in what order. Each panel writes its Show and Hide calls into one journal owned by
 * the fixture, so a single comparison covers both the calls and their order. The controller lives
 * as a component in the fixture's scene, while the panel list is static and outlasts a test, so it
 * is cleared on both sides.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "ui/IInterfacePanel.h"
#include "ui/UIController.h"

namespace {

struct FakePanel : IInterfacePanel {
    FakePanel(::UIPanelType t, std::vector<std::string>& j, std::string n)
        : type(t), journal(j), name(std::move(n)) {
        // Runs after type, journal and name are set. The tests register no panel themselves, and
        // their expected journals follow construction order.
        Init();
    }
    ::UIPanelType UIPanelType() const override { return type; }
    void Show() override {
        shown = true;
        journal.push_back("show " + name);
    }
    void Hide() override {
        shown = false;
        journal.push_back("hide " + name);
    }
    bool IsShown() const override { return shown; }

    ::UIPanelType type;
    std::vector<std::string>& journal;
    std::string name;
    // Starts true, so a panel the controller never touches still reads as shown.
    bool shown = true;
};

struct UIControllerTest : ::testing::Test {
    std::vector<std::string> journal;
    engine::Scene scene;
    void SetUp() override {
        UIController::InterfacePanels.clear();
        scene.Instantiate([](engine::Node& root) { root.AddComponent<UIController>(); });
    }
    void TearDown() override {
        scene.DestroyAll();
        UIController::InterfacePanels.clear();
    }
};

TEST_F(UIControllerTest, AloneShowsTheFirstOfTheTypeThenHidesOtherTypesOnly) {
    FakePanel game(UIPanelType::Game, journal, "game");
    FakePanel resultA(UIPanelType::LevelResult, journal, "resultA");
    FakePanel resultB(UIPanelType::LevelResult, journal, "resultB");
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::LevelResult);
    EXPECT_EQ(journal, (std::vector<std::string>{"show resultA", "hide game"}));
    // resultB shares the requested type, so it is neither shown nor hidden and keeps its initial
    // state.
    EXPECT_TRUE(resultB.shown);
}

TEST_F(UIControllerTest, AloneWithNoneHidesEverything) {
    FakePanel game(UIPanelType::Game, journal, "game");
    FakePanel promo(UIPanelType::Promo, journal, "promo");
    UIController::ShowUIPanelAloneAction.Raise(UIPanelType::None);
    EXPECT_EQ(journal, (std::vector<std::string>{"hide game", "hide promo"}));
}

TEST_F(UIControllerTest, AlongShowsWithoutHiding) {
    FakePanel game(UIPanelType::Game, journal, "game");
    FakePanel shop(UIPanelType::UpgradeBuild, journal, "shop");
    shop.shown = false;
    UIController::ShowUIPanelAlongAction.Raise(UIPanelType::UpgradeBuild);
    EXPECT_EQ(journal, (std::vector<std::string>{"show shop"}));
    EXPECT_TRUE(game.shown);
}

TEST_F(UIControllerTest, DisabledControllerNoLongerListens) {
    FakePanel game(UIPanelType::Game, journal, "game");
    scene.Root().Child(0)->SetActive(false);
    EXPECT_FALSE(UIController::ShowUIPanelAloneAction.HasSubscribers());
    scene.Root().Child(0)->SetActive(true);
    // Exactly one subscriber: turning the node back on must not subscribe the controller twice.
    EXPECT_EQ(UIController::ShowUIPanelAloneAction.Count(), 1u);
}

}  // namespace
