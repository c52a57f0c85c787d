/*
 * Gives a hero three tool sets, two of them for the torch, and checks that at most one node shows:
 * that of the first set matching the current type. None hides them all.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "hero/HeroTools.h"

namespace {

TEST(HeroTools, WeaponFromCreationAndOnlyTheFirstMatchingSetShows) {
    engine::Scene scene;
    HeroTools* tools = nullptr;
    engine::Node* harpoon = nullptr;
    engine::Node* torch = nullptr;
    engine::Node* spareTorch = nullptr;
    // The sets are assigned before Instantiate returns, because the first checks expect the weapon
    // to be chosen already, without a ChangeTools call or a scene step.
    scene.Instantiate([&](engine::Node& root) {
        harpoon = &root.CreateChild("harpoon");
        torch = &root.CreateChild("torch");
        spareTorch = &root.CreateChild("spare torch");
        tools = &root.AddComponent<HeroTools>();
        tools->toolSets = {
            {HeroToolType::Weapon, harpoon}, {HeroToolType::Torch, torch}, {HeroToolType::Torch, spareTorch}};
    });
    EXPECT_EQ(tools->CurrencyToolType(), HeroToolType::Weapon);
    EXPECT_TRUE(harpoon->ActiveSelf());
    EXPECT_FALSE(torch->ActiveSelf());

    tools->ChangeTools(HeroToolType::Torch);
    EXPECT_FALSE(harpoon->ActiveSelf());
    EXPECT_TRUE(torch->ActiveSelf());
    EXPECT_FALSE(spareTorch->ActiveSelf());

    tools->ChangeTools(HeroToolType::None);
    EXPECT_EQ(tools->CurrencyToolType(), HeroToolType::None);
    EXPECT_FALSE(harpoon->ActiveSelf() || torch->ActiveSelf() || spareTorch->ActiveSelf());
}

}  // namespace
