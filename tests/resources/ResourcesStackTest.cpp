/*
 * Feeds pickups into the resource stack frame by frame and checks when they reach the inventory
 * and what floating numbers go with them. The table-driven test notes the frame at which a held
 * count changes and compares it with the expected credit and with the number shown. The other two
 * tests go through real pickups on the ground and through a hero that is switched off halfway.
 * Time is counted in rig steps, so the expected frames are exact.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PickUpRig.h"
#include "content/ResourceIcons.h"
#include "engine/render/Sprite.h"

namespace {

using R = ResourceType;

// In a collected list, frame is the loop index whose step the pickup comes just before. In a
// credited list, it is how many steps had run when the held count changed.
struct Amount {
    int frame;
    ResourceType type;
    int count;
};

// Frames of 1/60 s: 0.3 s is 18 frames, 0.9 s is 54.
struct StackCase {
    const char* name;
    std::vector<Amount> collected;
    std::vector<Amount> credited;
};

}  // namespace

TEST(ResourcesStack, CreditsEachTypeOnceItHasBeenQuietFor0_3Seconds) {
    // The quiet time is shared by the types. In the second case the last coin comes at 2, but the
    // torch at 4 restarts the wait, so the coins are credited at 4 + 18 = 22 and not at 20. Later
    // types follow 54 frames apart: 22 + 54 = 76, and in the three-type case 21, 75 and 129.
    const StackCase cases[] = {
        {"five coins within 0.2 s are one amount, 0.3 s after the last",
         {{0, R::Coin, 5}, {3, R::Coin, 5}, {6, R::Coin, 5}, {9, R::Coin, 5}, {12, R::Coin, 5}},
         {{30, R::Coin, 25}}},
        {"coins, then a torch: one after the other, 0.9 s apart",
         {{0, R::Coin, 5}, {2, R::Coin, 5}, {4, R::Torch, 1}},
         {{22, R::Coin, 10}, {76, R::Torch, 1}}},
        {"a steady stream keeps postponing the credit",
         {{0, R::Coin, 5}, {15, R::Coin, 5}, {30, R::Coin, 5}, {45, R::Coin, 5}},
         {{63, R::Coin, 20}}},
        {"three types, in order of first arrival",
         {{0, R::Torch, 1}, {1, R::Witch_Wolf, 1}, {2, R::Coin, 5}, {3, R::Torch, 1}},
         {{21, R::Torch, 2}, {75, R::Witch_Wolf, 1}, {129, R::Coin, 5}}},
        {"a quiet gap makes two amounts",
         {{0, R::Coin, 5}, {40, R::Coin, 5}},
         {{18, R::Coin, 5}, {58, R::Coin, 5}}},
    };
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.name);
        PickUpRig rig;
        const int start = rig.frame;
        std::vector<Amount> credited;
        int coinsBefore = 0;
        // 181 steps run well past the latest expected credit, at 129, so a surplus credit soon
        // after it would be caught too.
        for (int f = 0; f <= 180; ++f) {
            for (const Amount& a : c.collected) {
                // Added before the step, so a pickup at frame f already counts in the step that
                // ends at f + 1.
                if (a.frame == f) rig.stack->AddNotify(a.type, a.count);
            }
            rig.Step();
            for (R type : {R::Coin, R::Torch, R::Witch_Wolf}) {
                const int held = rig.Held(type);
                int creditedBefore = 0;
                for (const Amount& a : credited)
                    creditedBefore += a.type == type ? a.count : 0;
                // A credit is seen only as a difference between what is held and what was noted so
                // far, so the rig has to start with none of the three types. The step for index f
                // has already run, hence f + 1.
                if (held != creditedBefore) credited.push_back({f + 1, type, held - creditedBefore});
            }
        }
        // ASSERT leaves the test here, which keeps the loop below from indexing past the end of
        // either list.
        ASSERT_EQ(credited.size(), c.credited.size());
        ASSERT_EQ(rig.numbers.size(), c.credited.size()) << "one floating number per credited amount";
        for (std::size_t i = 0; i < credited.size(); ++i) {
            EXPECT_EQ(credited[i].frame, c.credited[i].frame) << i;
            EXPECT_EQ(credited[i].type, c.credited[i].type) << i;
            EXPECT_EQ(credited[i].count, c.credited[i].count) << i;
            const FloatingNumber& number = rig.numbers[i];
            EXPECT_EQ(number.frame - start, c.credited[i].frame) << i;
            EXPECT_EQ(number.count, c.credited[i].count) << i;
            EXPECT_EQ(number.icon, &ResourceIcons::Icon(c.credited[i].type)) << i;
            EXPECT_EQ(number.color, engine::Color::White());
            EXPECT_EQ(number.scale, 1.0f);
            EXPECT_EQ(number.position, rig.hero->GetNode().Position() + glm::vec3(0.0f, 2.5f, 0.0f));
            // Sums the coin amounts alone: in the coins-then-torch case it ends at 10, and the
            // torch does not count towards CoinsCollected.
            if (c.credited[i].type == R::Coin) coinsBefore += c.credited[i].count;
        }
        EXPECT_TRUE(rig.stack->ResourcesStackNotifies.StackNotifies().empty());
        EXPECT_EQ(rig.stack->CoinsCollected(), coinsBefore);
    }
}

TEST(ResourcesStack, FiveCoinPickUpsCollectedInQuickSuccessionShowOneNumber) {
    PickUpRig rig;
    for (int i = 0; i < 5; ++i)
        PickUpRig::Place({static_cast<float>(i) * 2.5f, 0.5f, 0.0f}, R::Coin, 5);
    rig.Step();
    // The hero runs along the row, one pickup every other frame.
    int lastTaken = 0;
    for (int i = 0; i < 5; ++i) {
        rig.HeroTo({static_cast<float>(i) * 2.5f, 0.0f, 0.0f});
        rig.Step(2);
        // Dates the last pickup one frame before the end of its two steps; the 18-frame check
        // below counts from here.
        lastTaken = rig.frame - 1;
    }
    ASSERT_EQ(rig.OnTheGround(R::Coin), 0);
    // The five pickups of 5 are already summed in the stack while the inventory still holds none
    // of them.
    EXPECT_EQ(rig.stack->GatheringCount(R::Coin), 25);
    EXPECT_EQ(rig.Held(R::Coin), 0) << "nothing is credited while they keep coming";

    rig.StepSeconds(1.5f);
    EXPECT_EQ(rig.Held(R::Coin), 25);
    ASSERT_EQ(rig.numbers.size(), 1u);
    EXPECT_EQ(rig.numbers[0].count, 25);
    EXPECT_EQ(rig.numbers[0].frame - lastTaken, 18) << "0.3 s after the last";
    EXPECT_EQ(rig.stack->CoinsCollected(), 25);
    EXPECT_EQ(rig.Inventory().InventoryItems().front().Total, 25);
}

TEST(ResourcesStack, WhatWasGatheringWhenTheHeroWasSwitchedOffIsCreditedWhenItIsBack) {
    PickUpRig rig;
    rig.stack->AddNotify(R::Coin, 5);
    // Five frames are short of the 18 a credit needs, so the coins are still gathering when the
    // hero goes inactive.
    rig.Step(5);
    rig.hero->GetNode().SetActive(false);
    rig.StepSeconds(1.0f);
    EXPECT_EQ(rig.Held(R::Coin), 0);
    rig.hero->GetNode().SetActive(true);
    // 0.35 s is longer than the whole 0.3 s wait, so the check holds whether the wait resumes or
    // starts again.
    rig.StepSeconds(0.35f);
    EXPECT_EQ(rig.Held(R::Coin), 5);
}
