#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/PrefStore.h"
#include "journeys/HuntJourney.h"
#include "persistence/PlayerDataDocument.h"
#include "resources/PickUpsPoolController.h"
#include "resources/ResourcesStack.h"

namespace {

int Coins(const PlayerData& record) {
    return record.PlayerInventory.GetResourceCount(ResourceType::Coin);
}

// A coin pickup half a unit above the floor, `ahead` units in front of the hero.
void PlaceCoin(PlayerController& hero, float ahead, int worth) {
    const glm::vec3 at = hero.GetNode().Position() + hero.GetNode().Forward() * ahead;
    PickUpsPoolController::CreatePickUpAction.Raise({at.x, 0.5f, at.z}, glm::vec3(0.0f), ResourceType::Coin,
                                                    worth);
}

TEST_F(HuntJourney, TheHeroCollectsAPickUpAndItsCoinsAreCreditedShortlyAfter) {
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    ASSERT_NE(Registry().PickUpsPoolController, nullptr);
    ASSERT_NE(Hero().ResourcesStack(), nullptr);
    const int before = Coins(Record());
    PlaceCoin(Hero(), 0.0f, 5);
    Run(0.1);
    EXPECT_EQ(Hero().ResourcesStack()->GatheringCount(ResourceType::Coin), 5);
    EXPECT_EQ(Coins(Record()), before);
    Run(0.4);
    EXPECT_EQ(Coins(Record()), before + 5);
    EXPECT_EQ(Hero().ResourcesStack()->CoinsCollected(), 5);
}

// A paused phone game may be killed without another word: what the pause wrote is all there is.
TEST_F(HuntJourney, CoinsOnTheGroundAtAPauseAreThereAfterTheGameIsKilled) {
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    const int before = Coins(Record());
    PlaceCoin(Hero(), 0.0f, 5);  // gathering on the stack at the pause
    PlaceCoin(Hero(), 6.0f, 5);
    PlaceCoin(Hero(), -6.0f, 5);
    Registry().PickUpsPoolController->AddResourcesInFlight(ResourceType::Coin, 10);
    Run(0.1);

    session->Pause(true);
    const std::string key = Assets().playerStorage.saveKeyString;
    const std::string paused = Assets().Prefs().Get(key);
    EXPECT_EQ(Coins(Record()), before) << "the running game is unchanged";

    session.reset();
    {
        engine::PrefStore prefs(dir.Path());
        prefs.Set(key, paused);
        prefs.Flush();
    }
    Open();
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 5.0));
    EXPECT_EQ(Coins(Record()), before + 25);
}

}  // namespace
