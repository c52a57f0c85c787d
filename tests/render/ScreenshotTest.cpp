/*
 * Renders a small world through the real window host and checks the PNG files that come out, then
 * checks the PNG writer alone with made-up pixels. A rendering test starts a child process, which
 * builds the world, runs the host until the screenshot is taken and sends a few facts back through
 * a pipe; the picture itself travels as a file. The parent collects the facts and the exit status,
 * decodes the file and compares pixels. Where no graphics context can be had, the rendering tests
 * are skipped, while the writer's test still runs.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "app/WindowHost.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace {

// A small world: a floor, a few shapes with a shadow, a camera looking down, and a UI label.
void BuildWorld(engine::Scene& scene) {
    // The camera's axis runs 45 degrees down through the origin, and the shapes stand around that
    // point at x = -3, 0 and 3. The label sits at the top of the screen, where the interface
    // comparison looks for its white text.
    scene.Instantiate([](engine::Node& root) {
        engine::Node& cameraNode = root.CreateChild("Camera");
        cameraNode.SetPosition({0.0f, 14.0f, -14.0f});
        cameraNode.SetEulerAngles({45.0f, 0.0f, 0.0f});
        auto& camera = cameraNode.AddComponent<engine::Camera>();
        camera.isMain = true;
        camera.orthographicSize = 6.0f;

        auto& floor = root.CreateChild("Floor").AddComponent<engine::MeshRenderer>();
        floor.mesh = engine::MeshKind::Plane;
        floor.size = {20.0f, 1.0f, 20.0f};
        floor.color = engine::Color::Hex(0x7BC96F);
        const engine::MeshKind kinds[] = {engine::MeshKind::Box, engine::MeshKind::Sphere,
                                          engine::MeshKind::Cylinder};
        for (int i = 0; i < 3; ++i) {
            engine::Node& thing = root.CreateChild("Thing");
            thing.SetPosition({-3.0f + 3.0f * i, 0.0f, 0.0f});
            auto& mesh = thing.AddComponent<engine::MeshRenderer>();
            mesh.mesh = kinds[i];
            // The offset is half the size, which raises the shape's centre 0.75 above its node and
            // the floor's level.
            mesh.offset = {0.0f, 0.75f, 0.0f};
            mesh.size = glm::vec3(1.5f);
            mesh.color = engine::Color::Hex(i == 0 ? 0xE8553B : i == 1 ? 0x4E7FE0 : 0xF2C94C);
            thing.AddComponent<engine::BlobShadow>().radius = 1.0f;
        }

        engine::Node& ui = root.CreateChild("Canvas");
        ui.AddComponent<engine::Canvas>();
        ui.AddComponent<engine::UIRect>();
        engine::Node& label = ui.CreateChild("Label");
        auto& rect = label.AddComponent<engine::UIRect>();
        rect.Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -80.0f}, {900.0f, 200.0f});
        label.AddComponent<engine::Image>().color = engine::Color::Hex(0x2B2540, 0.8f);
        engine::Node& textNode = label.CreateChild("Text");
        textNode.AddComponent<engine::UIRect>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto& text = textNode.AddComponent<engine::Text>();
        text.text = "Pyrehunt <color=#FFC83D>+5</color>";
        text.fontSize = 90.0f;
        text.color = engine::Color::White();
    });
}

// The GL work runs in a forked child that ends with _exit: graphics drivers keep allocations for
// the life of a process, which a leak checker in this process would otherwise report.
constexpr int kNoGraphics = 77;

// What the child reports about its run. A gameTime of -1 means that the host never asked to quit
// or that no report arrived.
struct Shot {
    int drawCalls = 0;
    double gameTime = -1.0;
    glm::ivec2 worldSize{0, 0};
};

// Returns the child's exit status, 0 to 255, or -1 when the pipe can't be made or the child did
// not exit by itself. The shot is filled only when a complete report came through, so after a skip
// it keeps its defaults.
int ShootInChild(const std::string& path, double at, Shot& shot, float renderScale = 1.0f) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // Leaves before anything is written, so the parent's read finds the pipe closed and gets
        // no bytes.
        if (!WindowHost::GraphicsAvailable()) _exit(kNoGraphics);
        engine::Scene scene;
        BuildWorld(scene);
        bool quit = false;
        WindowHost::Target target;
        target.scene = &scene;
        target.step = [&scene](float dt, float realDt) { scene.Step(dt, realDt); };
        target.pause = [](bool) {};
        // The host ends the session through this flag: its quit request sets it, hasQuit reads it
        // back, and the report below uses it to tell whether the scene's time is worth sending.
        target.quit = [&quit] { quit = true; };
        target.hasQuit = [&quit] { return quit; };
        WindowHost::Options options;
        options.screenshotFile = path;
        options.screenshotAt = at;
        options.renderScale = renderScale;
        WindowHost host;
        const int code = host.Run(target, options);
        // Sent as four doubles so that counts and time fit one plain array. At 32 bytes it goes
        // into the pipe in one piece, without the child having to wait for the reader.
        const double facts[4] = {static_cast<double>(host.LastDrawCalls()), quit ? scene.Time().Time() : -1.0,
                                 static_cast<double>(host.WorldSize().x),
                                 static_cast<double>(host.WorldSize().y)};
        if (write(pipeEnds[1], facts, sizeof(facts)) != static_cast<ssize_t>(sizeof(facts))) _exit(2);
        _exit(code);
    }
    // The parent must give up its own write end first. As long as it stayed open, a child that
    // exits without reporting would leave the read below waiting forever.
    close(pipeEnds[1]);
    double facts[4] = {0.0, -1.0, 0.0, 0.0};
    const bool got = read(pipeEnds[0], facts, sizeof(facts)) == static_cast<ssize_t>(sizeof(facts));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal, such as a crash in a driver, has no exit status to return.
    if (!WIFEXITED(status)) return -1;
    if (got) {
        shot.drawCalls = static_cast<int>(facts[0]);
        shot.gameTime = facts[1];
        shot.worldSize = {static_cast<int>(facts[2]), static_cast<int>(facts[3])};
    }
    return WEXITSTATUS(status);
}

TEST(Screenshot, WritesTheFrameAtTheAskedTimeAtTheWindowSize) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("pyrehunt-shot-" + std::to_string(::getpid()) + ".png"))
            .string();
    // A file left under the same name would otherwise pass for this run's picture.
    std::filesystem::remove(path);
    Shot shot;
    const int code = ShootInChild(path, 0.5, shot);
    if (code == kNoGraphics) GTEST_SKIP() << "no display and no offscreen GL context";
    ASSERT_EQ(code, 0);
    EXPECT_NEAR(shot.gameTime, 0.5, 1e-3);  // the session quit after the frame at 0.5 s
    EXPECT_GT(shot.drawCalls, 0);

    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb_image return RGBA whatever the file stores, so the step of 4
    // bytes per pixel below holds.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << path;
    const WindowHost::Options defaults;
    EXPECT_EQ(w, defaults.width);
    EXPECT_EQ(h, defaults.height);
    std::set<unsigned> colours;
    // Looks at one pixel in 97 and keeps the top 5 bits per channel, so slight shading does not
    // count as a new colour. The floor's 7BC96F becomes 15, 25 and 13, packed into 16173. An empty
    // frame would give a single entry.
    for (int i = 0; i < w * h; i += 97) {
        const unsigned char* p = pixels + static_cast<std::size_t>(i) * 4;
        colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 8u);
    std::filesystem::remove(path);
}

// The process id keeps test runs going on at the same time from writing to each other's files, and
// the name separates the pictures within one run.
std::string ShotPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("pyrehunt-" + name + "-" + std::to_string(::getpid()) + ".png"))
        .string();
}

// Rows follow one another from the top, 4 bytes per pixel. In a picture 37 wide, the pixel at x =
// 2, y = 1 starts at byte (37 + 2) * 4 = 156. At does not check its range, so callers stay within
// width and height.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* At(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
    }
};

// Copies the pixels into the vector and frees stb_image's buffer at once, so the caller has
// nothing to release. When the file can't be decoded, rgba stays as it was.
bool Load(const std::string& path, Picture& image) {
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (pixels == nullptr) return false;
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height * 4);
    stbi_image_free(pixels);
    return true;
}

// The largest gap in red, green or blue, with alpha left out: (10, 20, 30) against (12, 20, 25)
// gives 5.
int Difference(const unsigned char* a, const unsigned char* b) {
    int most = 0;
    for (int c = 0; c < 3; ++c)
        most = std::max(most, std::abs(a[c] - b[c]));
    return most;
}

// The world drawn at half the pixels and stretched: the picture keeps the window's size, the
// shapes' edges change, and the label and its text are the very same pixels as at the full scale.
TEST(Screenshot, AScaledWorldKeepsTheWindowSizeAndASharpInterface) {
    const std::string fullPath = ShotPath("full"), halfPath = ShotPath("half");
    Shot full, half;
    const int fullCode = ShootInChild(fullPath, 0.5, full, 1.0f);
    if (fullCode == kNoGraphics) GTEST_SKIP() << "no display and no offscreen GL context";
    ASSERT_EQ(fullCode, 0);
    // The first shot has shown that graphics work, so any other result than 0 is a failure here
    // and not a reason to skip.
    ASSERT_EQ(ShootInChild(halfPath, 0.5, half, 0.5f), 0);
    const WindowHost::Options defaults;
    EXPECT_EQ(full.worldSize, glm::ivec2(defaults.width, defaults.height));
    EXPECT_EQ(half.worldSize, glm::ivec2(defaults.width / 2, defaults.height / 2));

    Picture a, b;
    ASSERT_TRUE(Load(fullPath, a));
    ASSERT_TRUE(Load(halfPath, b));
    // Both pictures are in memory by now, so the files go before the checks that could end the
    // test early.
    std::filesystem::remove(fullPath);
    std::filesystem::remove(halfPath);
    ASSERT_EQ(b.width, defaults.width);
    ASSERT_EQ(b.height, defaults.height);
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);

    // The label: the box around the white text in the top quarter, and a margin of its backing.
    int left = a.width, right = -1, top = a.height, bottom = -1;
    for (int y = 0; y < a.height / 4; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const unsigned char* p = a.At(x, y);
            // All three channels must be nearly full. The gold part of the text fails on its blue
            // of 3D, or 61, so the box encloses only the white letters.
            if (p[0] < 245 || p[1] < 245 || p[2] < 245) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // The bounds start inside out, with left at the width and right at -1, so finding no white
    // pixel fails here instead of comparing an empty box.
    ASSERT_LT(left, right) << "no white text in the top quarter";
    int labelDifference = 0;
    // Four pixels more on each side take in the softened letter edges that the white test leaves
    // out, clamped so that At stays inside the picture.
    for (int y = std::max(0, top - 4); y <= std::min(a.height - 1, bottom + 4); ++y) {
        for (int x = std::max(0, left - 4); x <= std::min(a.width - 1, right + 4); ++x)
            labelDifference = std::max(labelDifference, Difference(a.At(x, y), b.At(x, y)));
    }
    EXPECT_LE(labelDifference, 2);

    // Below the label the world: its edges are softer at half the pixels.
    int changed = 0;
    // Starting at a third of the height keeps well clear of the label. Flat areas look alike at
    // both scales, so it is mainly the shapes' outlines that pass the threshold of 24.
    for (int y = a.height / 3; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x)
            changed += Difference(a.At(x, y), b.At(x, y)) > 24 ? 1 : 0;
    }
    EXPECT_GT(changed, 200);
}

// The file holds the frame's colours exactly, whatever the framebuffer's alpha was, as opaque
// pixels; sizes that leave it no whole picture write nothing.
TEST(Screenshot, TheFileDecodesToTheFramesColoursOpaque) {
    const int width = 37, height = 23;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    std::uint32_t state = 7;
    for (std::uint8_t& byte : rgba) {
        // Unsigned arithmetic wraps around, so the sequence is the same everywhere. The top byte
        // is used because the low bits of such a generator repeat after a short cycle. Alpha gets
        // arbitrary values too, which the check for 255 below depends on.
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    const std::string path = ShotPath("png");
    ASSERT_TRUE(engine::PngWriter::Write(path, width, height, rgba));
    Picture image;
    ASSERT_TRUE(Load(path, image));
    std::filesystem::remove(path);
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);
    int wrong = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        // Bytes are compared at equal positions, so a picture written upside down or with swapped
        // channels would fail as well.
        const bool same = image.rgba[i] == rgba[i] && image.rgba[i + 1] == rgba[i + 1] &&
                          image.rgba[i + 2] == rgba[i + 2] && image.rgba[i + 3] == 255;
        wrong += same ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0);

    struct Case {
        int width, height;
    };
    // No width, a negative height, and one row more than the buffer has: 37 * 24 * 4 = 3552 bytes
    // asked for, 3404 there. The earlier file was removed above, so one found here could only come
    // from these calls.
    for (const Case c : {Case{0, height}, Case{width, -1}, Case{width, height + 1}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_FALSE(engine::PngWriter::Write(path, c.width, c.height, rgba));
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

}  // namespace
