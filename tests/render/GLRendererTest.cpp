#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/GLRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

// The GL work runs in a forked child that ends with _exit (drivers keep allocations for the life of
// a process, which a leak checker here would report); the child answers with a line of text.
constexpr int kNoGraphics = 77;

struct Context {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;

    bool Open() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
        const int profiles[] = {SDL_GL_CONTEXT_PROFILE_CORE, SDL_GL_CONTEXT_PROFILE_ES};
        for (const int profile : profiles) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, profile == SDL_GL_CONTEXT_PROFILE_CORE ? 3 : 0);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
            window = SDL_CreateWindow("test", 0, 0, 320, 320, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            if (window == nullptr) continue;
            gl = SDL_GL_CreateContext(window);
            if (gl != nullptr) return true;
            SDL_DestroyWindow(window);
            window = nullptr;
        }
        return false;
    }
};

// Runs `body` with a current GL context in a child; its answer, or "no graphics".
template <class Body>
std::string InChild(Body body) {
    int ends[2];
    if (pipe(ends) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        Context context;
        if (!context.Open()) _exit(kNoGraphics);
        const std::string answer = body();
        const bool written =
            write(ends[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
        _exit(written ? 0 : 2);
    }
    close(ends[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof(buffer))) > 0;)
        answer.append(buffer, static_cast<std::size_t>(got));
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoGraphics) return "no graphics";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed";
    return answer;
}

// A camera over a floor and a box: a frame with a world to draw.
void BuildWorld(engine::Scene& scene) {
    engine::Node& eye = scene.CreateNode("Camera");
    eye.SetPosition({0.0f, 10.0f, -10.0f});
    eye.SetEulerAngles({45.0f, 0.0f, 0.0f});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.isMain = true;
    camera.orthographicSize = 5.0f;
    auto& floor = scene.CreateNode("Floor").AddComponent<engine::MeshRenderer>();
    floor.mesh = engine::MeshKind::Plane;
    floor.size = {20.0f, 1.0f, 20.0f};
    floor.color = engine::Color::Hex(0x7BC96F);
    engine::Node& thing = scene.CreateNode("Box");
    thing.SetPosition({0.5f, 0.75f, 0.0f});
    thing.SetEulerAngles({0.0f, 30.0f, 0.0f});
    auto& box = thing.AddComponent<engine::MeshRenderer>();
    box.mesh = engine::MeshKind::Box;
    box.size = glm::vec3(2.0f);
    box.color = engine::Color::Hex(0xE8553B);
}

std::string Describe(glm::ivec2 size) {
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

// A world drawn at a scale has its framebuffer made during the warm-up, at the frame's size, and
// made again only when a new drawable size scales to another size: window sizes that round to the
// same scaled size keep it.
TEST(GLRenderer, TheScaledWorldsFramebufferIsMadeInTheWarmUpAndAgainOnlyForANewScaledSize) {
    struct Step {
        bool warm;
        glm::ivec2 drawable;
    };
    const Step steps[] = {
        {true, {200, 300}},   // made at 100 x 150
        {false, {200, 300}},  // drawn into as it is
        {false, {199, 299}},  // rounds to 100 x 150 again
        {false, {201, 301}},  // 101 x 151: made again
        {false, {300, 200}},  // turned: made again
        {false, {300, 200}},
    };
    const std::string answer = InChild([&] {
        engine::Scene scene;
        BuildWorld(scene);
        engine::RenderQueue queue;
        engine::GLRenderer gl;
        if (!gl.Init()) return std::string("no renderer");
        gl.SetWorldScale(0.5f, 0);
        std::string out;
        for (const Step& step : steps) {
            if (step.warm) {
                gl.Warm(step.drawable);
            } else {
                queue.Build(scene, glm::vec2(step.drawable));
                gl.Draw(queue, step.drawable);
            }
            out += (step.warm ? "warm " : Describe(gl.WorldSize()) + " ") +
                   std::to_string(gl.WorldBufferRemakes()) + ";";
        }
        return out;
    });
    if (answer == "no graphics") GTEST_SKIP() << "no offscreen GL context";
    EXPECT_EQ(answer, "warm 1;100x150 1;100x150 1;101x151 2;150x100 3;150x100 3;");
}

// A see-through model faded out to nothing changes no pixel, so it costs no drawing either: a frame
// with it is the frame without it in pixels and in draw calls, and one in the middle of a batch of
// its kind splits the batch around it.
TEST(GLRenderer, ModelsFadedOutToNothingAreNotDrawn) {
    struct Case {
        const char* name;
        std::vector<float> alphas;  // see-through boxes, far to near
        int moreDrawCalls;
        bool samePicture;
    };
    const Case cases[] = {
        {"faded", {0.0f}, 0, true},
        {"see-through", {0.5f}, 1, false},
        {"faded between two", {0.5f, 0.0f, 0.5f}, 2, false},
    };
    const glm::ivec2 drawable{160, 240};
    const std::string answer = InChild([&] {
        engine::GLRenderer gl;
        if (!gl.Init()) return std::string("no renderer");
        engine::RenderQueue queue;
        std::vector<std::uint8_t> without, with;
        int drawCalls = 0;
        std::string out;
        for (int c = -1; c < static_cast<int>(std::size(cases)); ++c) {
            engine::Scene scene;
            BuildWorld(scene);
            const std::vector<float> none;
            const std::vector<float>& alphas = c < 0 ? none : cases[c].alphas;
            for (std::size_t i = 0; i < alphas.size(); ++i) {
                engine::Node& node = scene.CreateNode("Glass");
                node.SetPosition({-1.5f, 1.0f, 2.0f - 1.5f * static_cast<float>(i)});
                auto& glass = node.AddComponent<engine::MeshRenderer>();
                glass.mesh = engine::MeshKind::Box;
                glass.color = engine::Color::Hex(0x4E7FE0, alphas[i]);
            }
            queue.Build(scene, glm::vec2(drawable));
            gl.Draw(queue, drawable);
            gl.ReadPixels(drawable, c < 0 ? without : with);
            if (c < 0) {
                drawCalls = gl.DrawCalls();
                continue;
            }
            out += std::string(cases[c].name) + " +" + std::to_string(gl.DrawCalls() - drawCalls) +
                   (with == without ? " same" : " changed") + ";";
        }
        return out;
    });
    if (answer == "no graphics") GTEST_SKIP() << "no offscreen GL context";
    std::string expected;
    for (const Case& c : cases) {
        expected += std::string(c.name) + " +" + std::to_string(c.moreDrawCalls) +
                    (c.samePicture ? " same" : " changed") + ";";
    }
    EXPECT_EQ(answer, expected);
}

}  // namespace
