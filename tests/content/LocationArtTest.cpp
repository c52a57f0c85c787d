#include <gtest/gtest.h>

#include "content/LocationArt.h"
#include "engine/render/Sprite.h"

namespace {

// A picture painted a band at a time holds the same pixels as one painted in one go, whatever the
// band: the translucent halos and soft edges blend once per pixel, the sky's rows line up.
TEST(LocationArt, APicturePaintedInBandsIsThePicturePaintedWhole) {
    const WorldType worlds[] = {WorldType::Hub,      WorldType::Tutorial, WorldType::Level_01,
                                WorldType::Level_02, WorldType::Level_03, WorldType::Level_04};
    const int bands[] = {1, 7, 18, 100};
    for (WorldType world : worlds) {
        LocationArt::Painting whole(world);
        ASSERT_TRUE(whole.Paint(LocationArt::kHeight));
        for (int rows : bands) {
            SCOPED_TRACE(LocationArt::SpriteName(world) + " in bands of " + std::to_string(rows));
            LocationArt::Painting banded(world);
            int frames = 1;
            while (!banded.Paint(rows))
                ++frames;
            EXPECT_EQ(frames, (LocationArt::kHeight + rows - 1) / rows);
            EXPECT_TRUE(banded.SoFar().Pixels() == whole.SoFar().Pixels());
        }
    }
}

}  // namespace
