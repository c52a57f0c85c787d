/*
 * Renders a small scene through the real window host, saves a PNG and checks its size, timing and
 * content. The rendering happens in a forked child, which sends its draw-call count and game time
 * back through a pipe and its result as the exit code. The parent then loads the image file from
 * disk and samples its pixels. Where no graphics context can be made, the test is skipped instead
 * of failing.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "app/WindowHost.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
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
            // Places the shapes at x = -3, 0 and 3, so the 1.5 wide shapes do not overlap.
            thing.SetPosition({-3.0f + 3.0f * i, 0.0f, 0.0f});
            auto& mesh = thing.AddComponent<engine::MeshRenderer>();
            mesh.mesh = kinds[i];
            // Raises the shape by half its 1.5 height, while the shadow component stays with the
            // node at floor level.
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

// Returns the child's exit code, or -1 if the pipe fails or the child ends by a signal. The two
// output arguments change only when both numbers arrive, so the caller's starting values survive a
// failure or a skip.
int ShootInChild(const std::string& path, double at, int& drawCalls, double& gameTime) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // Asked in the child, so that the parent does not touch the graphics driver even for this
        // check.
        if (!WindowHost::GraphicsAvailable()) _exit(kNoGraphics);
        engine::Scene scene;
        BuildWorld(scene);
        bool quit = false;
        WindowHost::Target target;
        target.scene = &scene;
        // The callbacks hold references to locals of this block, which stay alive until Run has
        // returned.
        target.step = [&scene](float dt, float realDt) { scene.Step(dt, realDt); };
        target.pause = [](bool) {};
        target.quit = [&quit] { quit = true; };
        target.hasQuit = [&quit] { return quit; };
        WindowHost::Options options;
        options.screenshotFile = path;
        options.screenshotAt = at;
        WindowHost host;
        const int code = host.Run(target, options);
        // Memory is not shared after fork, so results have to go through the pipe. Both travel as
        // doubles in one small write; -1 marks a session that never asked to quit.
        const double facts[2] = {static_cast<double>(host.LastDrawCalls()),
                                 quit ? scene.Time().Time() : -1.0};
        if (write(pipeEnds[1], facts, sizeof(facts)) != static_cast<ssize_t>(sizeof(facts))) _exit(2);
        // The child must end here. Returning would carry it back into the test runner, where it
        // would go on with the tests a second time.
        _exit(code);
    }
    // The parent has to drop its copy of the write end before reading. Otherwise a child that
    // exits without writing, as with no graphics, would leave the read waiting for an end of file
    // that never comes.
    close(pipeEnds[1]);
    double facts[2] = {0.0, -1.0};
    const bool got = read(pipeEnds[0], facts, sizeof(facts)) == static_cast<ssize_t>(sizeof(facts));
    close(pipeEnds[0]);
    int status = 0;
    // Collects the child so it does not stay behind as a zombie, and gets the status decoded
    // below.
    waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return -1;
    if (got) {
        drawCalls = static_cast<int>(facts[0]);
        gameTime = facts[1];
    }
    return WEXITSTATUS(status);
}

TEST(Screenshot, WritesTheFrameAtTheAskedTimeAtTheWindowSize) {
    // The process id in the name keeps test runs going on at the same time from sharing a file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("pyrehunt-shot-" + std::to_string(::getpid()) + ".png"))
            .string();
    // Removes a leftover image first, so a load that succeeds shows that this run wrote it.
    std::filesystem::remove(path);
    int drawCalls = 0;
    double gameTime = -1.0;
    const int code = ShootInChild(path, 0.5, drawCalls, gameTime);
    if (code == kNoGraphics) GTEST_SKIP() << "no display and no offscreen GL context";
    ASSERT_EQ(code, 0);
    EXPECT_NEAR(gameTime, 0.5, 1e-3);  // the session quit after the frame at 0.5 s
    EXPECT_GT(drawCalls, 0);

    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels fixes the stride at 4 bytes per pixel whatever the file holds; the
    // channels variable still gets the file's own count.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << path;
    const WindowHost::Options defaults;
    EXPECT_EQ(w, defaults.width);
    EXPECT_EQ(h, defaults.height);
    std::set<unsigned> colours;
    for (int i = 0; i < w * h; i += 97) {
        const unsigned char* p = pixels + static_cast<std::size_t>(i) * 4;
        // Keeps the top 5 bits per channel, so nearly equal shades count as one. The floor's base
        // colour 0x7BC96F gives 15, 25 and 13, packed as 15 * 1024 + 25 * 32 + 13 = 16173.
        colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
    stbi_image_free(pixels);
    // A blank frame would give a single colour; floor, shapes, shadows and label together must
    // give more than 8.
    EXPECT_GT(colours.size(), 8u);
    std::filesystem::remove(path);
}

}  // namespace
