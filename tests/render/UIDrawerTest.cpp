/*
 * Draws user interface images and canvases into a quad batch and checks the triangles, with no
 * graphics context needed. The first group draws a single image in a known rectangle and measures
 * fill, slicing and tint by area, centre and vertex colour. The second group places canvases in a
 * 3-D scene and checks their corners against the camera's axes. Both drawing helpers clear the
 * batch first, so a test sees one draw at a time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/EffectsContent.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextDrawer.h"
#include "engine/render/UIDrawer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace {

using engine::Image;

// Adds up triangle areas from the cross product of two edges. The absolute value makes winding
// irrelevant, and overlapping triangles would count twice, so too much geometry shows up as well
// as too little. An empty batch gives 0.
float Area(const engine::QuadBatch& batch) {
    float area = 0.0f;
    const auto& v = batch.Vertices();
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const glm::vec3 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        area += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return area;
}

// Weights each triangle's centre by its area, so the result does not depend on how the shape was
// cut into triangles. With no area it returns zero and avoids a division by zero.
glm::vec2 Centroid(const engine::QuadBatch& batch) {
    glm::vec2 sum(0.0f);
    float total = 0.0f;
    const auto& v = batch.Vertices();
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const glm::vec3 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        const float area = 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
        sum += area * glm::vec2(a.x + b.x + c.x, a.y + b.y + c.y) / 3.0f;
        total += area;
    }
    return total > 0.0f ? sum / total : sum;
}

struct UIDrawerTest : ::testing::Test {
    engine::Scene scene;
    Image* image = nullptr;
    engine::QuadBatch batch;
    const engine::Rect rect{{-100.0f, -50.0f}, {200.0f, 100.0f}};  // 200 x 100 around the pivot

    void SetUp() override {
        scene.Instantiate([&](engine::Node& root) { image = &root.AddComponent<Image>(); });
    }
    // The identity matrix leaves the vertices in the rectangle's own coordinates, so the tests can
    // compare them with it directly.
    void Draw() {
        batch.Clear();
        engine::UIDrawer::AddImage(*image, rect, glm::mat4(1.0f), 1.0f, batch, false);
    }
};

TEST_F(UIDrawerTest, FilledAreaFollowsTheFillAmount) {
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float fill;
        // A quarter filled from the left is 50 wide and spans x from -100 to -50, so its centre is
        // at -75. A y of -1 is a marker and not a position: it asks for a check of the quadrant
        // alone.
        glm::vec2 centroid;  // where the shown part sits
    };
    const std::vector<Case> cases = {
        {Image::FillMethod::None, 0, true, 0.3f, {0, 0}},
        {Image::FillMethod::Horizontal, 0, true, 0.25f, {-75, 0}},
        {Image::FillMethod::Horizontal, 1, true, 0.25f, {75, 0}},
        {Image::FillMethod::Vertical, 0, true, 0.5f, {0, -25}},
        {Image::FillMethod::Vertical, 1, true, 0.5f, {0, 25}},
        {Image::FillMethod::Radial360, 0, true, 0.5f, {-50, 0}},  // from the bottom, clockwise: the left half
        {Image::FillMethod::Radial360, 0, false, 0.5f, {50, 0}},  // anticlockwise: the right half
        {Image::FillMethod::Radial360, 2, true, 0.5f, {50, 0}},   // from the top, clockwise: the right half
        {Image::FillMethod::Radial360, 1, true, 0.25f, {0, -1}},  // from the right, a quarter downwards
        {Image::FillMethod::Radial360, 0, true, 1.0f, {0, 0}},
    };
    for (const Case& c : cases) {
        // Packs the case into one readable number for a failure message: method, then origin, then
        // direction.
        SCOPED_TRACE(static_cast<int>(c.method) * 100 + c.origin * 10 + c.clockwise);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.fill);
        Draw();
        // Without a fill method the amount is ignored, so 0.3 still draws the whole 200 x 100 =
        // 20000.
        const float expected = c.method == Image::FillMethod::None ? 1.0f : c.fill;
        EXPECT_NEAR(Area(batch), 20000.0f * expected, 1.0f);
        const glm::vec2 centre = Centroid(batch);
        // Matches the marker used in the table. A quarter turn downwards from the right fills the
        // lower right, hence positive x and negative y.
        if (c.centroid.y == -1) {
            EXPECT_GT(centre.x, 0.0f);
            EXPECT_LT(centre.y, 0.0f);
        } else {
            EXPECT_NEAR(centre.x, c.centroid.x, 12.0f);
            EXPECT_NEAR(centre.y, c.centroid.y, 12.0f);
        }
    }
    image->fillMethod = Image::FillMethod::Radial360;
    // Zero fill must give no vertices at all, not triangles without area.
    image->SetFillAmount(0.0f);
    Draw();
    EXPECT_TRUE(batch.Vertices().empty());
}

TEST_F(UIDrawerTest, SlicedSpriteKeepsItsBorderAndCoversTheRect) {
    engine::Sprite panel("test/panel", 40, 40);
    panel.border = {10, 10, 10, 10};
    // The image refers to its sprite by name, so the sprite has to be in the library before
    // drawing.
    image->sprite = engine::SpriteLibrary::Put(panel).Name();
    Draw();
    // Borders on four sides cut the image into 3 x 3 slices, with two triangles, or 6 vertices,
    // for each.
    EXPECT_EQ(batch.Vertices().size(), 9u * 6u);
    EXPECT_NEAR(Area(batch), 20000.0f, 0.5f);
    ASSERT_EQ(batch.Ranges().size(), 1u);
    EXPECT_EQ(batch.Ranges()[0].sprite, engine::SpriteLibrary::Find("test/panel"));
    // The bottom-left slice is 10 x 10 in the rect and the sprite's corner quarter in texture space.
    const auto& v = batch.Vertices();
    // Vertices 0 and 2 lie on opposite sides of the first slice. Its border stays 10 wide although
    // the rectangle is larger than the sprite, and 10 / 40 gives the 0.25 in u.
    EXPECT_FLOAT_EQ(v[2].position.x - v[0].position.x, 10.0f);
    EXPECT_FLOAT_EQ(v[2].uv.x, 0.25f);
}

// A name that is not found and no name at all differ: the first draws nothing, the second draws a
// plain quad with a null sprite.
TEST_F(UIDrawerTest, UnknownSpriteDrawsNothingAndPlainImagesAreSolid) {
    image->sprite = "no such sprite";
    Draw();
    EXPECT_TRUE(batch.Vertices().empty());
    image->sprite.clear();
    Draw();
    ASSERT_EQ(batch.Vertices().size(), 6u);
    EXPECT_EQ(batch.Ranges()[0].sprite, nullptr);
}

TEST_F(UIDrawerTest, ButtonsLookPressedAndDisabled) {
    image->color = engine::Color::Hex(0x40C0FF);
    auto& button = image->GetNode().AddComponent<engine::Button>();
    Draw();
    // Copied by value, because the next Draw clears the batch. Index 2 is blue, the strongest
    // channel of this colour, so dimming shows clearly there.
    const glm::vec4 normal = batch.Vertices()[0].color;
    button.interactable = false;
    Draw();
    const glm::vec4 disabled = batch.Vertices()[0].color;
    EXPECT_LT(disabled[2], normal[2] * 0.7f);
    // A smaller gap between red and blue means less saturation, so the disabled look is more than
    // a darker tint.
    EXPECT_LT(std::abs(disabled[0] - disabled[2]), std::abs(normal[0] - normal[2]));  // greyer
    button.interactable = true;
    engine::PointerEvent down;
    button.OnPointerDown(down);
    Draw();
    const glm::vec4 pressed = batch.Vertices()[0].color;
    EXPECT_LT(pressed[2], normal[2]);
    // Pressed lies between the other two: darker than normal but brighter than disabled.
    EXPECT_GT(pressed[2], disabled[2]);
}

// World canvases seen by a camera looking down at 45 degrees from behind.
struct UIDrawerWorldTest : ::testing::Test {
    engine::Scene scene;
    engine::Camera* camera = nullptr;
    engine::QuadBatch batch;

    void SetUp() override {
        engine::Node& eye = scene.CreateNode("Camera");
        eye.SetPosition({0.0f, 10.0f, -10.0f});
        eye.SetEulerAngles({45.0f, 0.0f, 0.0f});
        camera = &eye.AddComponent<engine::Camera>();
    }
    // A canvas 2 x 2 world units with one image over all of it.
    engine::Canvas& WorldCanvas(glm::vec3 at, glm::vec3 euler) {
        engine::Node& node = scene.CreateNode("Canvas");
        engine::Node& fill = node.CreateChild("Fill");
        fill.AddComponent<engine::UIRect>().Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        fill.AddComponent<Image>();
        auto& canvas = node.AddComponent<engine::Canvas>();
        canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
        // 200 canvas units times the 0.01 node scale set below make the 2 world units.
        canvas.referenceResolution = {200.0f, 200.0f};
        // Runs once the child and the settings are in place. The node is moved, turned and scaled
        // afterwards, and the tests expect the drawing to follow that later placement.
        canvas.Refresh();
        node.SetPosition(at);
        node.SetEulerAngles(euler);
        node.SetLocalScale(glm::vec3(0.01f));
        return canvas;
    }
    void Draw() {
        // One text drawer serves every call, while the drawer that uses it is made anew each time.
        static engine::TextDrawer text;
        engine::UIDrawer drawer(text);
        batch.Clear();
        drawer.DrawWorld(scene, *camera, batch);
    }
};

TEST_F(UIDrawerWorldTest, AFloorCanvasLiesFlatAndIsHiddenByWhatStandsInFrontOfIt) {
    // A 90 degree pitch turns the upright canvas flat, so its corners share the height 0.02 and
    // lie 1 unit from (3, 4) in x and z.
    WorldCanvas({3.0f, 0.02f, 4.0f}, {90.0f, 0.0f, 0.0f});
    Draw();
    ASSERT_EQ(batch.Vertices().size(), 6u);
    for (const auto& v : batch.Vertices()) {
        EXPECT_NEAR(v.position.y, 0.02f, 1e-4f);
        EXPECT_NEAR(std::abs(v.position.x - 3.0f), 1.0f, 1e-4f);
        EXPECT_NEAR(std::abs(v.position.z - 4.0f), 1.0f, 1e-4f);
    }
    ASSERT_EQ(batch.Ranges().size(), 1u);
    // Depth testing is what lets nearer things in the scene cover the canvas.
    EXPECT_TRUE(batch.Ranges()[0].depthTest);
}

TEST_F(UIDrawerWorldTest, ACanvasThatFacesTheCameraTurnsToItWhateverItsNodesRotation) {
    // The pitch and yaw given here must have no effect on the result; without facing the camera,
    // the corners would leave the plane checked below.
    engine::Canvas& canvas = WorldCanvas({0.0f, 2.0f, 0.0f}, {90.0f, 30.0f, 0.0f});
    canvas.facesCamera = true;
    Draw();
    ASSERT_EQ(batch.Vertices().size(), 6u);
    const glm::vec3 forward = camera->GetNode().Forward();
    for (const auto& v : batch.Vertices()) {
        // In the plane through the canvas's position across the view, a unit from it on either side.
        EXPECT_NEAR(glm::dot(v.position - glm::vec3(0.0f, 2.0f, 0.0f), forward), 0.0f, 1e-4f);
        // The canvas centre is at x = 0 and the camera's right axis is the world x axis, so the
        // position needs no subtraction here.
        EXPECT_NEAR(std::abs(glm::dot(v.position, camera->GetNode().Right())), 1.0f, 1e-4f);
    }
    EXPECT_TRUE(batch.Ranges()[0].depthTest);
}

// A floating number turned towards the camera from one side of the view still reads left to right,
// square to the view.
TEST_F(UIDrawerWorldTest, AFloatingNumberReadsSquareToTheView) {
    engine::Node& number = scene.Instantiate(EffectsContent::HitPoint);
    number.SetPosition({6.0f, 2.0f, 4.0f});
    // The camera is off to one side, so looking at its position leaves the node at an angle to the
    // view direction. The vertices are still expected in a plane square to the view.
    number.LookAt(camera->GetNode().Position());
    engine::Text* text = number.GetComponentInChildren<engine::Text>();
    ASSERT_NE(text, nullptr);
    text->text = "-10";
    number.GetComponent<engine::Canvas>()->Refresh();
    Draw();
    const auto& v = batch.Vertices();
    // At least two quads are needed, or the first and last compared at the end would be the same
    // one.
    ASSERT_GE(v.size(), 12u);
    const glm::vec3 forward = camera->GetNode().Forward();
    const glm::vec3 right = camera->GetNode().Right();
    for (const auto& vertex : v)
        EXPECT_NEAR(glm::dot(vertex.position - number.Position(), forward), 0.0f, 1e-3f);
    // Averages the six vertices of one quad along the camera's right axis, which gives its
    // horizontal place on the screen.
    auto along = [&](std::size_t first) {
        float sum = 0.0f;
        for (std::size_t i = first; i < first + 6; ++i)
            sum += glm::dot(v[i].position, right);
        return sum / 6.0f;
    };
    // The first quad must lie left of the last; text seen from behind would reverse them.
    EXPECT_LT(along(0), along(v.size() - 6)) << "mirrored";
}

}  // namespace
