#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/LocationCard.h"

namespace {

// A card over three places whose pictures take `kBands` calls each; every call is logged.
struct LocationCardTest : ::testing::Test {
    static constexpr int kBands = 3;
    engine::Scene scene;
    LocationCard card;
    std::map<WorldType, engine::Sprite> sprites;
    std::map<WorldType, int> bandsPainted;
    std::vector<WorldType> painting;  // the place each call painted, in order

    void SetUp() override {
        scene.Instantiate([&](engine::Node& root) {
            card.root = &root.CreateChild("Card");
            card.titleText = &card.root->CreateChild("Title").AddComponent<engine::Text>();
            card.pictureImage = &card.root->CreateChild("Picture").AddComponent<engine::Image>();
        });
        for (WorldType world : {WorldType::Hub, WorldType::Tutorial, WorldType::Level_01}) {
            sprites.emplace(world, engine::Sprite(std::string(WorldTypeName(world)), 1, 1));
            card.looks[world] = {"Title of " + std::string(WorldTypeName(world)),
                                 [this, world](int rows) -> const engine::Sprite* {
                                     int& done = bandsPainted[world];
                                     if (rows > 0 && done < kBands) painting.push_back(world);
                                     done = rows >= kBands ? kBands : std::min(kBands, done + rows);
                                     return done == kBands ? &sprites.at(world) : nullptr;
                                 }};
        }
    }
    bool Visible() const { return card.root->ActiveSelf(); }
};

// The loading screen's card: hidden until the start place's picture is whole, which is painted
// before any other; then the others, until there is nothing left to paint.
TEST_F(LocationCardTest, WaitsForItsPicturePaintedFirstThenPaintsTheRest) {
    card.ShowWhenPainted(WorldType::Tutorial);
    EXPECT_FALSE(Visible());
    for (int i = 1; i < kBands; ++i) {
        ASSERT_TRUE(card.PaintNext(1));
        EXPECT_FALSE(Visible()) << "after band " << i;
    }
    ASSERT_TRUE(card.PaintNext(1));
    ASSERT_TRUE(Visible());
    EXPECT_EQ(card.Shown(), WorldType::Tutorial);
    EXPECT_EQ(card.titleText->text, "Title of Tutorial");
    EXPECT_EQ(card.pictureImage->sprite, "Tutorial");
    while (card.PaintNext(1)) {
    }
    const std::vector<WorldType> expected = {WorldType::Tutorial, WorldType::Tutorial, WorldType::Tutorial,
                                             WorldType::Hub,      WorldType::Hub,      WorldType::Hub,
                                             WorldType::Level_01, WorldType::Level_01, WorldType::Level_01};
    EXPECT_EQ(painting, expected);
    EXPECT_EQ(card.Shown(), WorldType::Tutorial) << "painting the rest leaves the card as it is";
}

// A travel screen's card shows its place at once: what is left of the picture is painted there and
// then, and a picture already whole is shown as it is.
TEST_F(LocationCardTest, ShowPaintsWhatIsLeftAtOnce) {
    ASSERT_TRUE(card.PaintNext(1));  // a band of the Hub's
    card.Show(WorldType::Hub);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(card.pictureImage->sprite, "Hub");
    EXPECT_EQ(bandsPainted[WorldType::Hub], kBands);
    card.ShowWhenPainted(WorldType::Hub);
    EXPECT_TRUE(Visible()) << "nothing to wait for";
    card.Show(std::nullopt);
    EXPECT_FALSE(Visible());
}

}  // namespace
