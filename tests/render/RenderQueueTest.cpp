/*
 * Builds small scenes and checks what the render queue makes of them: batches and their order,
 * instance matrices, 2-D vertices, draw calls and the chosen camera. The tests share a fixture
 * that sets up a fresh scene with one main camera, while a single queue lives for the whole suite.
 * A test fills the scene, calls Build with it and a screen size, then reads the results from the
 * queue. Because those results outlive a test's scene, Build has to come before the first read;
 * otherwise a test would see what the previous one left.
 */
#include <cmath>

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/random/Random.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using engine::MeshKind;

// gtest constructs a new fixture for each TEST_F, so nodes of one test never reach the next. The
// 540 by 960 screen and an orthographic half height of 5 give a half width of 5 * 540 / 960 =
// 2.8125 units, which decides what is off screen.
struct RenderQueueTest : ::testing::Test {
    engine::Scene scene;
    engine::Camera* camera = nullptr;
    static engine::RenderQueue& Queue() {
        static engine::RenderQueue queue;  // fonts load once for the suite
        return queue;
    }
    const glm::vec2 screen{540.0f, 960.0f};

    // Ten up, ten back and pitched down by 45 degrees, the camera's axis passes through the origin
    // 14.14 units away. At equal height a greater world z is therefore farther from it, which the
    // ordering tests rely on.
    void SetUp() override {
        engine::Node& eye = scene.CreateNode("Camera");
        eye.SetPosition({0.0f, 10.0f, -10.0f});
        eye.SetEulerAngles({45.0f, 0.0f, 0.0f});
        camera = &eye.AddComponent<engine::Camera>();
        camera->isMain = true;
        camera->orthographicSize = 5.0f;
    }
    // Returns the renderer so that a test can still change its flags, size or offset, or reach its
    // node, before Build reads them.
    engine::MeshRenderer& Model(MeshKind kind, glm::vec3 at, engine::Color color = engine::Color::White()) {
        engine::Node& node = scene.CreateNode("Model");
        node.SetPosition(at);
        auto& r = node.AddComponent<engine::MeshRenderer>();
        r.mesh = kind;
        r.color = color;
        return r;
    }
};

TEST_F(RenderQueueTest, RepeatedModelsShareOneInstancedBatchPerShape) {
    const MeshKind kinds[] = {MeshKind::Box, MeshKind::Capsule, MeshKind::Sphere};
    // The shapes are dealt out in turn, 100 of each, over 20 columns and 15 rows. The first column
    // has its centres at x = -3, beyond the half width of 2.8125, and still has to be counted, so
    // culling can't go by the centre alone.
    for (int i = 0; i < 300; ++i)
        Model(kinds[i % 3], {(i % 20) * 0.3f - 3.0f, 0.0f, (i / 20) * 0.3f - 2.0f});
    // Being lit or not splits a batch: this box can't join the lit ones, which makes three lit
    // batches plus one, and 300 + 1 models.
    Model(MeshKind::Box, {0, 0, 0}).lit = false;
    auto& queue = Queue();
    queue.Build(scene, screen);
    ASSERT_EQ(queue.OpaqueBatches().size(), 4u);
    int total = 0;
    for (const auto& b : queue.OpaqueBatches())
        total += b.count;
    EXPECT_EQ(total, 301);
    EXPECT_EQ(queue.MeshCount(), 301);
    EXPECT_EQ(queue.DrawCalls(), 4);
}

TEST_F(RenderQueueTest, SeeThroughModelsDrawAfterTheRestFarthestFirst) {
    Model(MeshKind::Box, {0, 0, 0});
    Model(MeshKind::Sphere, {0, 0, -2}, engine::Color::White().WithAlpha(0.5f));  // nearer the camera
    Model(MeshKind::Sphere, {0, 0, 2}, engine::Color::White().WithAlpha(0.5f));
    // Added last, yet in depth it lies between the two spheres. Drawing by distance puts it
    // between them, so the spheres can't merge into one batch although they share shape and
    // colour.
    Model(MeshKind::Box, {0, 0, 1}, engine::Color::White().WithAlpha(0.5f));
    auto& queue = Queue();
    queue.Build(scene, screen);
    ASSERT_EQ(queue.OpaqueBatches().size(), 1u);
    const auto& batches = queue.TransparentBatches();
    ASSERT_EQ(batches.size(), 3u);  // depth order splits the two spheres
    const float expectedZ[3] = {2.0f, 1.0f, -2.0f};
    const MeshKind expectedMesh[3] = {MeshKind::Sphere, MeshKind::Box, MeshKind::Sphere};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(batches[i].count, 1);
        EXPECT_EQ(batches[i].mesh, expectedMesh[i]);
        // A batch names its instances by an index into the shared list; column 3 of the matrix is
        // the translation, so its z is the model's world z.
        EXPECT_FLOAT_EQ(queue.Instances()[batches[i].first].model[3].z, expectedZ[i]);
    }
}

TEST_F(RenderQueueTest, OpaqueModelsDrawNearestFirst) {
    // Two shapes scattered in depth, the spheres all farther than the nearest boxes.
    engine::Random random(3);
    // The fixed seed gives the same scatter in every run. With y = 0 the depth is 14.14 + 0.707 *
    // z, so boxes between z = -3 and 3 span at most about 4.24 units.
    for (int i = 0; i < 60; ++i) Model(MeshKind::Box, {random.Range(-2.0f, 2.0f), 0.0f, random.Range(-3.0f, 3.0f)});
    for (int i = 0; i < 40; ++i) Model(MeshKind::Sphere, {random.Range(-2.0f, 2.0f), 0.0f, random.Range(1.0f, 3.0f)});
    auto& queue = Queue();
    queue.Build(scene, screen);
    const auto& batches = queue.OpaqueBatches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].mesh, MeshKind::Box);  // it holds the nearest model
    const glm::vec3 eye = camera->GetNode().Position(), forward = camera->GetNode().Forward();
    // Two passes over the same instances: the first finds the batch's depth range, the second
    // checks the order with a tolerance taken from that range. For a range of 4.24 a model may be
    // about 0.13 nearer than one drawn before it.
    for (const auto& b : batches) {
        // Bucketed: any model at most a 32nd of the batch's depth range behind a later one.
        float lo = 1e9f, hi = -1e9f;
        for (int i = b.first; i < b.first + b.count; ++i) {
            const float d = glm::dot(glm::vec3(queue.Instances()[i].model[3]) - eye, forward);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        float previous = lo;
        for (int i = b.first; i < b.first + b.count; ++i) {
            const float d = glm::dot(glm::vec3(queue.Instances()[i].model[3]) - eye, forward);
            EXPECT_GE(d, previous - (hi - lo) / 32.0f - 1e-4f);
            // Keeps the farthest depth so far instead of the last one, so a series of small steps
            // back towards the camera can't add up unnoticed.
            previous = std::max(previous, d);
        }
    }
}

TEST_F(RenderQueueTest, SkipsHiddenOffScreenAndForeignModels) {
    Model(MeshKind::Box, {0, 0, 0});
    Model(MeshKind::Box, {40, 0, 0});  // far to the side of the view
    Model(MeshKind::Box, {1, 0, 0}).GetNode().SetActive(false);
    Model(MeshKind::Box, {1, 0, 0}).SetEnabled(false);
    // Both scenes are alive during Build, so this renderer shows that models are gathered from the
    // scene passed in and not from everything that exists.
    engine::Scene other;
    other.CreateNode("Elsewhere").AddComponent<engine::MeshRenderer>();
    auto& queue = Queue();
    queue.Build(scene, screen);
    EXPECT_EQ(queue.MeshCount(), 1);
}

TEST_F(RenderQueueTest, ShapeSizeOffsetAndRotationAreInsideTheNode) {
    auto& r = Model(MeshKind::Box, {1, 2, 3});
    r.GetNode().SetLocalScale(glm::vec3(2.0f));
    r.size = {1.0f, 3.0f, 1.0f};
    r.offset = {0.0f, 0.5f, 0.0f};
    auto& queue = Queue();
    queue.Build(scene, screen);
    const glm::mat4& m = queue.Instances()[0].model;
    // The node's own height plus the scaled offset: 2 + 0.5 * 2 = 3. Column 1 is the box's up
    // axis, and its length is the drawn height: 3 * 2 = 6.
    EXPECT_NEAR(m[3].y, 3.0f, 1e-5f);                        // offset scaled by the node
    EXPECT_NEAR(glm::length(glm::vec3(m[1])), 6.0f, 1e-5f);  // part height times node scale
}

TEST_F(RenderQueueTest, WorldPointsLandWhereTheCameraProjectsThem) {
    auto& queue = Queue();
    queue.Build(scene, screen);
    engine::Random random(5);
    for (int i = 0; i < 50; ++i) {
        // A radius of 6 goes past both the half width and the half height of the view, so the two
        // projections are compared for points outside the screen too.
        const glm::vec3 p = random.InsideUnitSphere() * 6.0f;
        const glm::vec4 clip = queue.ViewProjection() * glm::vec4(p, 1.0f);
        // Dividing by w gives -1 to 1 across the view; halving and adding 0.5 turns that into 0 to
        // 1, which the screen size scales to pixels.
        const glm::vec2 drawn = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * screen;
        const glm::vec3 projected = camera->WorldToScreenPoint(p, screen);
        EXPECT_NEAR(drawn.x, projected.x, 0.01f);
        EXPECT_NEAR(drawn.y, projected.y, 0.01f);
    }
    // The look-at point is the screen centre; one unit right is a fixed number of pixels right.
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 0}, screen);
    EXPECT_NEAR(centre.x, 270.0f, 0.01f);
    EXPECT_NEAR(centre.y, 480.0f, 0.01f);
    // Half the screen height shows the orthographic size of 5 units, so a unit is 96 pixels and x
    // = 1 lands at 270 + 96 = 366.
    const float pixelsPerUnit = 480.0f / 5.0f;
    EXPECT_NEAR(camera->WorldToScreenPoint({1, 0, 0}, screen).x, 270.0f + pixelsPerUnit, 0.01f);
    // The third component is the distance from the camera in world units, here 14.14, not a depth
    // between 0 and 1.
    EXPECT_NEAR(centre.z, glm::length(glm::vec3(0, 10, -10)), 1e-3f);
}

TEST_F(RenderQueueTest, LinesShadowsAndParticlesGoToTheWorldPass) {
    engine::Node& node = scene.CreateNode("Line");
    auto& line = node.AddComponent<engine::LineRenderer>();
    line.SetPositions({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}});
    line.pattern = engine::LineRenderer::Pattern::Dashed;
    line.textureScale = {7.5f, 1.0f};
    line.textureOffset = {-7.5f, 0.0f};
    scene.CreateNode("Shadow").AddComponent<engine::BlobShadow>();
    auto& particles = scene.CreateNode("Fx").AddComponent<engine::ParticleSystem>();
    particles.bursts = {{0.0f, 4}};
    // No scene step follows, so a burst at time 0 must already have its four particles when Build
    // runs.
    particles.Play();
    auto& queue = Queue();
    queue.Build(scene, screen);
    EXPECT_EQ(queue.Shadows().size(), 1u);
    const auto& v = queue.World().Vertices();
    // Three positions make two segments, and a segment or a particle is a quad of two triangles:
    // (2 + 4) * 6 = 36 vertices, the line's first.
    ASSERT_EQ(v.size(), (2u + 4u) * 6u);
    // The dash pattern ends at scale + offset (anchored at the far end of the line).
    EXPECT_FLOAT_EQ(v[0].uv.x, -7.5f);
    // The line is 3 long and its first segment 1, so that segment ends a third of the way through
    // the pattern: -7.5 + 2.5 = -5. The second segment's vertices start at index 6, and its end
    // reaches -7.5 + 7.5 = 0.
    EXPECT_FLOAT_EQ(v[2].uv.x, -7.5f + 7.5f / 3.0f);
    EXPECT_FLOAT_EQ(v[6 + 2].uv.x, 0.0f);
    EXPECT_EQ(queue.World().Ranges().size(), 1u);  // lines and particles batch together
    EXPECT_EQ(queue.DrawCalls(), 2);               // shadows, world 2-D
}

TEST_F(RenderQueueTest, NoCameraDrawsOnlyTheScreen) {
    // This is the scene's only camera, so the model below has nothing to be seen through and adds
    // no draw call.
    camera->SetEnabled(false);
    Model(MeshKind::Box, {0, 0, 0});
    auto& queue = Queue();
    queue.Build(scene, screen);
    EXPECT_FALSE(queue.HasCamera());
    EXPECT_EQ(queue.DrawCalls(), 0);
}

// A frame keeps each model's matrix while nothing moves; every change between frames must still
// reach the next one: the node, an ancestor, the part's own size, offset and rotation.
TEST_F(RenderQueueTest, KeptModelMatricesFollowEveryChangeBetweenFrames) {
    // One change made between two frames, with the pose expected afterwards. The lambdas capture
    // nothing, which lets them convert to the plain function pointer, and a case may leave out the
    // last two fields to get an unturned part.
    struct Case {
        const char* change;
        void (*apply)(engine::Node& parent, engine::MeshRenderer& part);
        glm::vec3 position;  // of the drawn part
        float height;        // of the drawn part
        float upY = 1.0f;    // the world height of the part's up axis (1 unturned)
        glm::vec3 firstTurn{0.0f};  // the part's rotation before the first frame
    };
    const Case cases[] = {
        {"nothing", [](engine::Node&, engine::MeshRenderer&) {}, {1, 0, 0}, 1.0f},
        {"node moves",
         [](engine::Node&, engine::MeshRenderer& r) { r.GetNode().SetLocalPosition({2, 0, 0}); }, {2, 0, 0},
         1.0f},
        {"parent moves", [](engine::Node& parent, engine::MeshRenderer&) { parent.SetPosition({0, 0, 2}); },
         {1, 0, 2}, 1.0f},
        {"parent grows",
         [](engine::Node& parent, engine::MeshRenderer&) { parent.SetLocalScale(glm::vec3(2.0f)); },
         {2, 0, 0}, 2.0f},
        {"size", [](engine::Node&, engine::MeshRenderer& r) { r.size = {1.0f, 3.0f, 1.0f}; }, {1, 0, 0},
         3.0f},
        {"offset", [](engine::Node&, engine::MeshRenderer& r) { r.offset = {0.0f, 0.5f, 0.0f}; },
         {1, 0.5f, 0}, 1.0f},
        {"rotation", [](engine::Node&, engine::MeshRenderer& r) { r.rotation = {90.0f, 0.0f, 0.0f}; },
         {1, 0, 0}, 1.0f, 0.0f},
        {"a turned part turned again as its node moves",
         [](engine::Node&, engine::MeshRenderer& r) {
             // Both the part's rotation and its node change before the next frame, so updating
             // only one of them would show. The turn goes from 90 to 45 degrees, and the up axis
             // then has a height of cos 45 = 0.7071.
             r.rotation = {45.0f, 0.0f, 0.0f};
             r.GetNode().SetLocalPosition({2, 0, 0});
         },
         {2, 0, 0}, 1.0f, std::sqrt(0.5f), {90.0f, 0.0f, 0.0f}},
        {"parent changes",
         [](engine::Node&, engine::MeshRenderer& r) {
             engine::Node& raised = r.GetNode().GetScene().CreateNode("Raised");
             raised.SetPosition({0, 5, 0});
             // With false the local position (1, 0, 0) stays as it is, so under the raised parent
             // the part ends up at (1, 5, 0).
             r.GetNode().SetParent(&raised, false);
         },
         {1, 5, 0}, 1.0f},
        {"disabled and enabled after a move",
         [](engine::Node&, engine::MeshRenderer& r) {
             // The move happens while the renderer is off, so it must be noticed on return even
             // though nothing was drawn at the time.
             r.SetEnabled(false);
             r.GetNode().SetLocalPosition({0, 0, 1});
             r.SetEnabled(true);
         },
         {0, 0, 1}, 1.0f},
    };
    auto& queue = Queue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        engine::Node& parent = scene.CreateNode("Parent");
        engine::Node& node = parent.CreateChild("Part");
        node.SetLocalPosition({1, 0, 0});
        auto& r = node.AddComponent<engine::MeshRenderer>();
        r.rotation = c.firstTurn;
        // This first frame gives the queue a matrix to keep. Without it the second Build would
        // compute everything anew and a stale matrix could never show.
        queue.Build(scene, screen);
        c.apply(parent, r);
        queue.Build(scene, screen);
        ASSERT_EQ(queue.Instances().size(), 1u);
        const glm::mat4& m = queue.Instances()[0].model;
        EXPECT_NEAR(glm::distance(glm::vec3(m[3]), c.position), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(glm::vec3(m[1])), c.height, 1e-5f);
        // A turned part's up axis is no longer the world's.
        EXPECT_NEAR(glm::normalize(glm::vec3(m[1])).y, c.upY, 1e-5f);
        // The node is destroyed on its own because one case has moved it under another parent,
        // where destroying the old one would not reach it. A part left over would break the next
        // case's count of one instance.
        scene.Destroy(node);
        scene.Destroy(parent);
        scene.Step(1.0f / 60.0f);
    }
}

// The camera a frame draws through: the first live main camera of the scene, else its first live
// camera; cameras of other scenes, disabled and destroyed ones do not count.
TEST_F(RenderQueueTest, DrawsThroughTheScenesLiveMainCameraElseItsFirstLiveCamera) {
    engine::Scene other;
    auto& foreign = other.CreateNode("Elsewhere").AddComponent<engine::Camera>();
    foreign.isMain = true;
    foreign.backgroundColor = engine::Color::Hex(0x00FF00);
    camera->backgroundColor = engine::Color::Hex(0xFF0000);
    auto& second = scene.CreateNode("Second").AddComponent<engine::Camera>();
    second.backgroundColor = engine::Color::Hex(0x0000FF);
    auto& queue = Queue();
    // Rebuilds and tells the cameras apart by the blue of the clear colour: S for the blue second
    // camera, M for a colour without blue, and a dash when there is no camera.
    const auto drawnThrough = [&] {
        queue.Build(scene, screen);
        return queue.HasCamera() ? queue.ClearColor().b > 0.5f ? 'S' : 'M' : '-';
    };
    EXPECT_EQ(drawnThrough(), 'M');
    EXPECT_EQ(engine::Camera::Main(scene), camera);
    EXPECT_EQ(engine::Camera::Main(other), &foreign);
    // Only the second camera is left to the scene here. The foreign one is flagged as main, but
    // choosing it would give a colour without blue and so an M.
    camera->SetEnabled(false);
    EXPECT_EQ(drawnThrough(), 'S');
    camera->SetEnabled(true);
    EXPECT_EQ(drawnThrough(), 'M');
    scene.Destroy(*camera);
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(drawnThrough(), 'S');
    // Main looks only for a camera flagged as main and returns null without one, while the queue
    // still draws through the second. The two answers differ on purpose in this state.
    EXPECT_EQ(engine::Camera::Main(scene), nullptr);
    scene.Destroy(second.GetNode());
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(drawnThrough(), '-');
}

}  // namespace
