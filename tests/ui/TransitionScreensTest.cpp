/*
 * Plays a new game through its opening screen, the trip home and four levels, checking the name
 * and picture each screen shows. Look reduces a card to its title and a hash of its sprite's
 * pixels, and Travel applies it to the travel panel. The test collects those hashes in one set,
 * whose final size shows whether two places share a picture. Each level is entered from the hub,
 * so trips out and trips home alternate.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "journeys/HuntJourney.h"
#include "locations/CatchWitchersPoint.h"
#include "ui/ChangeLocationPanel.h"
#include "ui/LocationCard.h"
#include "ui/PromoPanelController.h"

namespace {

struct TransitionScreens : HuntJourney {
    // The card's name, and a fingerprint of its picture (empty when it shows none).
    struct Seen {
        std::string title;
        std::uint64_t picture = 0;
    };
    static Seen Look(const LocationCard& card) {
        Seen seen;
        // A missing or hidden card yields an empty title and picture 0.
        if (card.root == nullptr || !card.root->ActiveInHierarchy()) return seen;
        seen.title = card.titleText->text;
        const engine::Sprite* sprite = engine::SpriteLibrary::Find(card.pictureImage->sprite);
        if (sprite == nullptr) return seen;
        // A painted scene covers every pixel, in many colours.
        std::set<std::uint32_t> colours;
        std::uint64_t hash = 1469598103934665603ull;
        const auto& px = sprite->Pixels();
        bool opaque = true;
        // Four bytes make a pixel; alpha only decides opacity and stays out of the hash.
        for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
            opaque = opaque && px[i + 3] == 255;
            colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
            hash = (hash ^ (px[i] << 16 | px[i + 1] << 8 | px[i + 2])) * 1099511628211ull;
        }
        // A flat or see-through sprite leaves picture at 0, which the checks below read as no
        // picture at all.
        if (opaque && colours.size() > 50) seen.picture = hash;
        return seen;
    }
    Seen Travel() { return Look(Panel<ChangeLocationPanel>().destinationCard); }
};

// The loading screen names where a new game starts, and every trip's screen names where it leads,
// each with a picture of its own.
TEST_F(TransitionScreens, EachScreenShowsTheNameAndPictureOfWhereItLeads) {
    auto& promo = Panel<PromoPanelController>();
    EXPECT_EQ(Look(promo.startCard).title, "") << "nothing is known before the player is loaded";
    ASSERT_TRUE(RunUntil([&] { return Look(promo.startCard).picture != 0; }, 1.0));
    EXPECT_EQ(Look(promo.startCard).title, "Quiet Meadow");
    std::set<std::uint64_t> pictures{Look(promo.startCard).picture};
    ASSERT_TRUE(RunUntil([&] { return Playing() && Hero().CurrencyWorld() == WorldType::Tutorial; }, 5.0));

    // The lambda has to return void, because a failing ASSERT_TRUE returns from it without a
    // value.
    const auto goHome = [&] {
        GamePanelController::GoHome(Registry());
        ASSERT_TRUE(Panel<ChangeLocationPanel>().IsShown());
        EXPECT_EQ(Travel().title, "Pyre Square");
        EXPECT_NE(Travel().picture, 0u);
        pictures.insert(Travel().picture);
        ASSERT_TRUE(RunUntil([&] { return Playing() && Hero().CurrencyWorld() == WorldType::Hub; }, 10.0));
    };
    goHome();

    const struct {
        WorldType world;
        const char* title;
    } trips[] = {{WorldType::Level_01, "Pine Valley"},
                 {WorldType::Level_02, "Scorched Crossing"},
                 {WorldType::Level_03, "Sunken Ruins"},
                 {WorldType::Level_04, "Frozen Isles"}};
    auto* gate = session->Scene().Root().Find("CatchWitchersPoint")->GetComponent<CatchWitchersPoint>();
    ASSERT_NE(gate, nullptr);
    for (const auto& trip : trips) {
        SCOPED_TRACE(trip.title);
        // The world is set before the gate is entered, since the panel must name this trip's place
        // right after EnterTrigger.
        Level().SetWorld(trip.world, 3);
        gate->EnterTrigger();
        ASSERT_TRUE(Panel<ChangeLocationPanel>().IsShown());
        EXPECT_EQ(Travel().title, trip.title);
        EXPECT_NE(Travel().picture, 0u);
        pictures.insert(Travel().picture);
        ASSERT_TRUE(RunUntil([&] { return Playing() && Hero().CurrencyWorld() == trip.world; }, 10.0));
        goHome();
    }
    // The six are the starting meadow, the hub and four levels; the hub's hash is inserted on five
    // trips home but counts once.
    EXPECT_EQ(pictures.size(), 6u) << "each place has a picture of its own";
}

}  // namespace
