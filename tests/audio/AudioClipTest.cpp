#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

// A clip that stands for one still being made reads as that one once it is made: made on another
// thread (waiting for it), or left to be made later, by the first look or by the loading screen.
TEST(AudioClip, AClipMadeLaterReadsAsTheOneMadeAndAWaitingOneIsMadeOnce) {
    int makes = 0;
    auto make = [&makes] {
        ++makes;
        return std::make_shared<const engine::AudioClip>("chime", 8000,
                                                         std::vector<float>{0.1f, -0.2f, 0.3f});
    };
    struct Case {
        const char* name;
        engine::AudioClip::Made made;
    };
    std::promise<std::shared_ptr<const engine::AudioClip>> elsewhere;
    Case cases[] = {{"made on another thread", elsewhere.get_future().share()},
                    {"made on first use", std::async(std::launch::deferred, make).share()}};
    std::thread maker([&] { elsewhere.set_value(make()); });
    for (Case& c : cases) {
        const engine::AudioClip clip(c.made);
        EXPECT_EQ(clip.Name(), "chime") << c.name;
        EXPECT_EQ(clip.SampleRate(), 8000) << c.name;
        EXPECT_EQ(clip.Samples(), (std::vector<float>{0.1f, -0.2f, 0.3f})) << c.name;
        EXPECT_DOUBLE_EQ(clip.Duration(), 3.0 / 8000.0) << c.name;
    }
    maker.join();
    EXPECT_EQ(makes, 2);

    const engine::AudioClip::Made later = std::async(std::launch::deferred, make).share();
    engine::AudioClip::AddWaiting(later);
    EXPECT_TRUE(engine::AudioClip::MakeWaiting());
    EXPECT_EQ(makes, 3) << "made by the quiet moment, before anybody looked";
    EXPECT_FALSE(engine::AudioClip::MakeWaiting());
    EXPECT_EQ(engine::AudioClip(later).FrameCount(), 3u);
    EXPECT_EQ(makes, 3) << "made once";
}

}  // namespace
