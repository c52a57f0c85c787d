/*
 * Checks how resource counts held in a player record reach the on-screen column, and how the list
 * behind that column paces its calls to inventory listeners. The first two tests change the record
 * through a full HUD rig, step frames and read the views back, following a count as it animates.
 * The rest run a bare list in a small scene, where listeners log the scene time of their calls and
 * a log sink collects messages. Those listeners sit on a static action, so the fixture has to undo
 * its global state after a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "persistence/PlayerStorage.h"
#include "ui/HudTestRig.h"
#include "ui/InventoryItemView.h"
#include "ui/InventoryList.h"

namespace {

// A missing type fails the test without stopping it, so the first view is returned to keep the
// reference valid; the list must hold at least one.
InventoryItemView& View(HudTestRig& rig, ResourceType type) {
    for (InventoryItemView* view : rig.inventory->inventoryItems) {
        if (view->ResourceType == type) return *view;
    }
    ADD_FAILURE() << "no view for resource " << static_cast<int>(type);
    return *rig.inventory->inventoryItems.front();
}

bool Shown(const InventoryItemView& view) {
    return view.GetNode().ActiveSelf();
}

// The numbers the view displays frame by frame until it settles.
std::vector<int> Follow(HudTestRig& rig, const InventoryItemView& view, float seconds) {
    // A number is recorded when it differs from the last one recorded, so a view resting at 5 for
    // 30 frames adds a single 5. Frames with the view hidden add nothing.
    std::vector<int> seen;
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
        rig.Step();
        if (Shown(view) && (seen.empty() || seen.back() != view.CurrencyCount()))
            seen.push_back(view.CurrencyCount());
    }
    return seen;
}

TEST(HudInventory, TheColumnShowsWhatIsHeldCountingUpFromZero) {
    HudTestRig rig;
    PlayerInventory& inventory = rig.Record().PlayerInventory;
    inventory.AddResource(ResourceType::Coin, 5);
    inventory.AddResource(ResourceType::Witch_Deer, 2);
    // Gained and spent again before the panel shows, so the record reaches 0 by another route than
    // a resource never gained.
    inventory.AddResource(ResourceType::Torch, 1);
    inventory.DropResource(ResourceType::Torch, 1);
    rig.gamePanel->Show();

    const std::vector<int> coins = Follow(rig, View(rig, ResourceType::Coin), 1.0f);
    ASSERT_FALSE(coins.empty());
    EXPECT_LT(coins.front(), 5) << "the first pass animates up from 0";
    EXPECT_EQ(coins.back(), 5);
    EXPECT_TRUE(std::is_sorted(coins.begin(), coins.end()));

    InventoryItemView& coin = View(rig, ResourceType::Coin);
    EXPECT_EQ(coin.countText->text, "<size=40>x</color>5");
    EXPECT_EQ(coin.countText->GetNode().LocalScale(), glm::vec3(1.0f)) << "the shake ends at scale one";
    EXPECT_EQ(coin.iconImage->sprite,
              rig.assets.resourcesStorage.Resources.GetResource(ResourceType::Coin)->Icon->Name());
    EXPECT_TRUE(Shown(View(rig, ResourceType::Witch_Deer)));
    EXPECT_EQ(View(rig, ResourceType::Witch_Deer).CurrencyCount(), 2);
    EXPECT_FALSE(Shown(View(rig, ResourceType::Torch))) << "a count of 0 is not shown";
    EXPECT_FALSE(Shown(View(rig, ResourceType::Witch_Wolf))) << "a resource never gained is not shown";
    EXPECT_FLOAT_EQ(rig.inventory->playerInventoryContainer->AnchoredPosition().x, 0.0f)
        << "the column slid in";
}

TEST(HudInventory, AResourceSpentToZeroLeavesAndComesBackFromItsLastShownCount) {
    HudTestRig rig;
    PlayerInventory& inventory = rig.Record().PlayerInventory;
    inventory.AddResource(ResourceType::Coin, 5);
    rig.gamePanel->Show();
    rig.StepSeconds(1.0f);
    InventoryItemView& coin = View(rig, ResourceType::Coin);
    ASSERT_TRUE(Shown(coin));

    inventory.DropResource(ResourceType::Coin, 5);
    rig.StepSeconds(0.5f);
    EXPECT_FALSE(Shown(coin));

    // No frame runs between the two gains, so the view next meets the total of 8. A count
    // restarted from 0 would pass through numbers below 5.
    inventory.AddResource(ResourceType::Coin, 3);  // 3 held again
    inventory.AddResource(ResourceType::Coin, 5);  // 8
    const std::vector<int> seen = Follow(rig, coin, 1.0f);
    ASSERT_FALSE(seen.empty());
    EXPECT_GE(*std::min_element(seen.begin(), seen.end()), 5) << "counts on from the last number shown";
    EXPECT_EQ(seen.back(), 8);
    EXPECT_EQ(coin.countText->text, "<size=40>x</color>8");
}

// The list on its own, with no views: only its paced calls to the inventory listeners.
struct InventoryListeners : ::testing::Test {
    engine::Scene scene;
    PlayerStorage storage;
    InventoryList* list = nullptr;
    std::vector<std::string> warnings;
    std::vector<std::string> notes;  // info lines
    engine::Log::Sink previous;
    std::vector<double> calls;
    // The addresses serve as listener keys, which limits Listen to eight.
    int owners[8] = {};

    void SetUp() override {
        storage.ConcretePlayerData.emplace();
        previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(message);
            if (level == engine::LogLevel::Info) notes.emplace_back(message);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so the previous one goes back before the fixture dies.
        // The scene is emptied while the storage its list points to still exists.
        engine::Log::SetSink(previous);
        scene.DestroyAll();
        engine::HookBase::ClearAll();
    }
    void Listen(int count) {
        for (int i = 0; i < count; ++i)
            InventoryList::UpdatePlayerInventoryAction.AddListener(&owners[i],
                                                                   [this] { calls.push_back(Now()); });
    }
    void Start() {
        scene.Instantiate([&](engine::Node& node) {
            list = &node.AddComponent<InventoryList>();
            list->playerStorageSO = &storage;
        });
    }
    double Now() { return scene.Time().Time(); }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.69 s is 41.4 frames and runs 41.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
            scene.Step(engine::Clock::kFixedStep);
    }
};

// A crowded pass is noted once, as an info line: a warning every pass read as a fault.
TEST_F(InventoryListeners, SevenListenersAreCalledATenthApartAndNotedOnce) {
    Listen(7);
    Start();
    // The calls fall at about 0, 0.1 and so on to 0.6 s, and the seventh wait ends near 0.7 s,
    // just after this run.
    Run(0.69);
    ASSERT_EQ(calls.size(), 7u) << "one pass over the seven";
    for (std::size_t i = 1; i < calls.size(); ++i)
        EXPECT_NEAR(calls[i] - calls[i - 1], 0.1, 1.5 / 60.0);
    EXPECT_TRUE(notes.empty()) << "the note comes after the last entry's wait and a frame";
    Run(0.05);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes.front(), "invoked: 7/7");
    ASSERT_EQ(calls.size(), 8u) << "the next pass has begun";
    EXPECT_GE(calls[7] - calls[0], 0.7);
    Run(0.7);
    // Two passes of seven and the first call of the third.
    EXPECT_EQ(calls.size(), 15u);
    EXPECT_EQ(notes.size(), 1u) << "the second crowded pass says nothing";
    EXPECT_TRUE(warnings.empty());
}

TEST_F(InventoryListeners, FiveListenersPassWithoutAWarning) {
    Listen(5);
    Start();
    Run(2.0);
    // A pass of five takes about half a second, so three fit well within the two seconds.
    EXPECT_GE(calls.size(), 15u);
    EXPECT_TRUE(notes.empty());
}

TEST_F(InventoryListeners, AListenerThatLeavesDuringAPassIsNotCalled) {
    Listen(3);
    Start();
    Run(0.05);
    ASSERT_EQ(calls.size(), 1u);
    InventoryList::UpdatePlayerInventoryAction.RemoveListener(&owners[1]);
    // This reaches about 0.15 s: a wait spent on the removed listener would push the third one's
    // call to 0.2 s.
    Run(0.1);
    EXPECT_EQ(calls.size(), 2u) << "the third listener is called, the second is skipped at no cost";
    EXPECT_NEAR(calls[1] - calls[0], 0.1, 1.5 / 60.0);
}

TEST_F(InventoryListeners, ARestartedListRunsOneLoop) {
    Listen(1);
    Start();
    Run(0.5);
    // No frame runs between the two switches, so a loop left over from before would run beside the
    // new one.
    list->SetEnabled(false);
    list->SetEnabled(true);
    const std::size_t before = calls.size();
    Run(1.0);
    // One loop calls its single listener about every 0.1 s + a frame; two would double that.
    EXPECT_LE(calls.size() - before, 9u);
    EXPECT_GE(calls.size() - before, 7u);
}

}  // namespace
