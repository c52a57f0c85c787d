/*
 * Turns trees of UI nodes into textured quads and triangles in a batch. The screen and world entry
 * points each refill the shared canvas list with a scene's enabled root canvases, put it in
 * painting order and walk each tree from its root. The walk sends images through the fill and
 * slicing code here and labels to the text drawer. Shapes are worked out in the node's own rect, y
 * up, and a matrix carries them out at the end. Submission order matters: later quads are meant to
 * cover earlier ones.
 */
#include "engine/render/UIDrawer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/log/Log.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextDrawer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {

// Places a point of the rect's plane, z = 0. The resulting w is dropped, so the matrix must be
// affine, not a projection.
glm::vec3 Apply(const glm::mat4& m, glm::vec2 p) {
    return glm::vec3(m * glm::vec4(p.x, p.y, 0.0f, 1.0f));
}

// Null has two meanings: an empty name asks for a plain colour, an unknown one is an error.
// Callers have to check the name to tell them apart, as AddImage does.
const Sprite* ResolveSprite(const std::string& name) {
    if (name.empty()) return nullptr;
    const Sprite* sprite = SpriteLibrary::Find(name);
    if (sprite == nullptr) {
        // Remembers the names already warned about; without it a missing sprite would log on every
        // draw.
        static std::vector<std::string> reported;
        if (std::find(reported.begin(), reported.end(), name) == reported.end()) {
            reported.push_back(name);
            Log::Warning("UI: no sprite named '" + name + "'; the image is not drawn");
        }
    }
    return sprite;
}

// A quad of the rect part [a, b] with the matching part of the texture [ta, tb] (v down).
void AddPart(QuadBatch& batch, const glm::mat4& m, glm::vec2 a, glm::vec2 b, glm::vec2 ta, glm::vec2 tb,
             const glm::vec4& color, const glm::vec4& params, const Sprite* sprite, bool depthTest) {
    // Bottom left, top left, top right, bottom right in local space. The texture corners below
    // must keep the same order.
    const glm::vec3 corners[4] = {Apply(m, a), Apply(m, {a.x, b.y}), Apply(m, b), Apply(m, {b.x, a.y})};
    // The parts are given y up while pixel rows start at the top, so v is flipped: ta.y = 0, the
    // bottom edge, samples at v = 1, the last row.
    const glm::vec2 uvs[4] = {
        {ta.x, 1.0f - ta.y}, {ta.x, 1.0f - tb.y}, {tb.x, 1.0f - tb.y}, {tb.x, 1.0f - ta.y}};
    batch.AddQuad(corners, uvs, color, params, sprite, depthTest);
}

// Nine slices: the border keeps its size (shrunk only when the rect is smaller than it).
void AddSliced(QuadBatch& batch, const glm::mat4& m, const Rect& rect, const Sprite& spriteRef,
               const glm::vec4& color, const glm::vec4& params, bool depthTest) {
    const Sprite* sprite = &spriteRef;
    const glm::vec2 a = rect.min, b = rect.Max();
    const glm::vec2 spriteSize(static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height()));
    glm::vec2 lo(sprite->border.x, sprite->border.y), hi(sprite->border.z, sprite->border.w);
    const glm::vec2 need = lo + hi;
    // Worked out per axis. Borders of 12 and 12 in a rect 16 wide shrink by 2/3 to 8 each, which
    // leaves the middle column no width.
    const glm::vec2 shrink(need.x > rect.size.x ? rect.size.x / need.x : 1.0f,
                           need.y > rect.size.y ? rect.size.y / need.y : 1.0f);
    const float xs[4] = {a.x, a.x + lo.x * shrink.x, b.x - hi.x * shrink.x, b.x};
    const float ys[4] = {a.y, a.y + lo.y * shrink.y, b.y - hi.y * shrink.y, b.y};
    // Texture cuts use the unshrunk border, so a squeezed corner still shows its whole picture. A
    // border of 12 on a 48 pixel sprite cuts at 0.25 and 0.75.
    const float us[4] = {0.0f, lo.x / spriteSize.x, 1.0f - hi.x / spriteSize.x, 1.0f};
    const float vs[4] = {0.0f, lo.y / spriteSize.y, 1.0f - hi.y / spriteSize.y, 1.0f};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Skips slices without area, such as the outer ones of a side with no border.
            if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
            AddPart(batch, m, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]},
                    color, params, sprite, depthTest);
        }
    }
}

}  // namespace

void UIDrawer::AddImage(const Image& image, const Rect& rect, const glm::mat4& m, float alpha,
                        QuadBatch& batch, bool depthTest) {
    const Sprite* sprite = ResolveSprite(image.sprite);
    // A named sprite that was not found draws nothing, whereas an empty name goes on as a solid
    // rectangle.
    if (!image.sprite.empty() && sprite == nullptr) return;
    Color tint = image.color;
    if (const Button* button = image.GetNode().GetComponent<Button>()) {
        if (!button->interactable) {
            // Mixes 60% of the brightness with 40% of the tint and darkens the result. Pure red
            // has a grey of 0.3 and ends near (0.32, 0.10, 0.10), at 85% of its alpha.
            const float grey = 0.3f * tint.r + 0.59f * tint.g + 0.11f * tint.b;
            tint = Color{0.55f * (grey * 0.6f + tint.r * 0.4f), 0.55f * (grey * 0.6f + tint.g * 0.4f),
                         0.55f * (grey * 0.6f + tint.b * 0.4f), tint.a * 0.85f};
        } else if (button->IsPressed()) {
            tint = Color{tint.r * 0.78f, tint.g * 0.78f, tint.b * 0.78f, tint.a};
        }
    }
    const glm::vec4 color(tint.r, tint.g, tint.b, tint.a * alpha);
    if (color.w <= 0.0f) return;
    // The zeros switch off the shader's outline and its additive output.
    const glm::vec4 params(static_cast<float>(sprite != nullptr ? QuadMode::Sprite : QuadMode::Solid), 0, 0,
                           0);
    const glm::vec2 a = rect.min, b = rect.Max();
    const float fill = image.FillAmount();

    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
        case Image::FillMethod::Vertical: {
            if (fill <= 0.0f) return;
            const int axis = image.fillMethod == Image::FillMethod::Horizontal ? 0 : 1;
            // Position and texture are cut by the same share. At width 200 and fill 0.25, origin 0
            // shows the first 50 units with texture 0 to 0.25; any other origin shows the last 50
            // with 0.75 to 1.
            glm::vec2 pa = a, pb = b, ta(0.0f), tb(1.0f);
            if (image.fillOrigin == 0) {
                pb[axis] = a[axis] + (b[axis] - a[axis]) * fill;
                tb[axis] = fill;
            } else {
                pa[axis] = b[axis] - (b[axis] - a[axis]) * fill;
                ta[axis] = 1.0f - fill;
            }
            // A sliced sprite keeps its rounded ends on the shown part (a bar), a plain one is cut.
            if (sprite != nullptr && sprite->border != glm::vec4(0.0f)) {
                // The whole sprite is sliced into the shown part, so ta and tb play no role here.
                AddSliced(batch, m, {pa, pb - pa}, *sprite, color, params, depthTest);
            } else {
                AddPart(batch, m, pa, pb, ta, tb, color, params, sprite, depthTest);
            }
            return;
        }
        case Image::FillMethod::Radial360: {
            if (fill <= 0.0f) return;
            constexpr float pi = std::numbers::pi_v<float>;
            const glm::vec2 c = rect.Center();
            const glm::vec2 h = rect.size * 0.5f;
            // Origins 0 to 3 start at the bottom, right, top and left: -90, 0, 90 and 180 degrees,
            // counterclockwise from +x. Others are clamped into that range.
            const float start =
                -0.5f * pi + 0.5f * pi * static_cast<float>(std::clamp(image.fillOrigin, 0, 3));
            const float sweep = 2.0f * pi * fill * (image.fillClockwise ? -1.0f : 1.0f);
            // The fan follows the rect's edge: its corners are extra points on the sweep.
            float angles[6];
            int n = 0;
            angles[n++] = 0.0f;
            for (int k = 0; k < 4; ++k) {
                const float corner =
                    std::atan2((k < 2 ? 1.0f : -1.0f) * h.y, (k == 0 || k == 3 ? 1.0f : -1.0f) * h.x);
                float rel = corner - start;
                if (sweep < 0.0f) rel = -rel;
                // Adding two full turns before fmod keeps the operand positive, so the result lies
                // in [0, 2 pi). On a square with origin 2, clockwise, fill 0.25, the top right
                // corner comes to 45 degrees and is kept; the bottom right one comes to 135, past
                // the 90 degree sweep, and is dropped.
                rel = std::fmod(rel + 4.0f * pi, 2.0f * pi);
                if (!(rel > 0.0f && rel < std::abs(sweep))) continue;
                // Kept in order as they come (at most four).
                int at = n++;
                // Stops at index 1, because index 0 holds the start of the sweep.
                while (at > 1 && angles[at - 1] > rel) {
                    angles[at] = angles[at - 1];
                    --at;
                }
                angles[at] = rel;
            }
            angles[n++] = std::abs(sweep);
            // Follows a ray from the centre to the rect's edge: the nearer of the vertical and
            // horizontal sides wins. With half sizes 50 and 20 at 45 degrees the distances are
            // about 70.7 and 28.3, giving the point (20, 20) from the centre. The huge fallback
            // takes a side parallel to the ray out of the choice.
            auto edge = [&](float rel) {
                const float theta = start + (sweep < 0.0f ? -rel : rel);
                const glm::vec2 d(std::cos(theta), std::sin(theta));
                const float tx = std::abs(d.x) > 1e-6f ? h.x / std::abs(d.x) : 1e9f;
                const float ty = std::abs(d.y) > 1e-6f ? h.y / std::abs(d.y) : 1e9f;
                return c + d * std::min(tx, ty);
            };
            auto vertex = [&](glm::vec2 p) {
                // Texture coordinates come from the place in the full rect, so the sweep uncovers
                // the sprite without distorting it. The lower limit avoids dividing by a zero
                // size.
                const glm::vec2 t = (p - a) / glm::max(rect.size, glm::vec2(1e-6f));
                return QuadVertex{Apply(m, p), {t.x, 1.0f - t.y}, color, params};
            };
            const QuadVertex centre = vertex(c);
            for (int i = 0; i + 1 < n; ++i) {
                // A corner almost on an end of the sweep would add a sliver triangle.
                if (angles[i + 1] - angles[i] < 1e-5f) continue;
                batch.AddTriangle(centre, vertex(edge(angles[i])), vertex(edge(angles[i + 1])), sprite,
                                  depthTest);
            }
            return;
        }
        case Image::FillMethod::None:
            break;
    }

    if (sprite == nullptr || sprite->border == glm::vec4(0.0f)) {
        AddPart(batch, m, a, b, {0, 0}, {1, 1}, color, params, sprite, depthTest);
        return;
    }
    AddSliced(batch, m, rect, *sprite, color, params, depthTest);
}

// An inactive node hides its whole subtree. A node without a UIRect draws nothing itself, but its
// children are still visited.
void UIDrawer::DrawTree(const Node& node, const glm::mat4& adjust, QuadBatch& batch, bool depthTest) {
    if (!node.ActiveInHierarchy()) return;
    const UIRect* rect = node.GetComponent<UIRect>();
    if (rect != nullptr) {
        // The adjustment is applied after the node's own transform, so one matrix can move or turn
        // a whole tree.
        const glm::mat4 toWorld = adjust * node.LocalToWorld();
        const Rect local = rect->LocalRect();
        for (const auto& component : node.Components()) {
            if (!component->IsActiveAndEnabled()) continue;
            if (component->Is<Image>()) {
                AddImage(static_cast<const Image&>(*component), local, toWorld, 1.0f, batch, depthTest);
            } else if (component->Is<Text>()) {
                text.Draw(static_cast<const Text&>(*component), local, toWorld, 1.0f, batch, depthTest);
            }
        }
    }
    // Children follow their parent's components, so they are painted over it, and later siblings
    // over earlier ones.
    for (const auto& child : node.Children())
        DrawTree(*child, adjust, batch, depthTest);
}

// Nested canvases are not collected. DrawTree reaches them through their root's tree, so their own
// sortOrder has no effect here.
void UIDrawer::DrawScreen(Scene& scene, QuadBatch& batch) {
    canvases.clear();
    for (Canvas* canvas : Canvas::EnabledCanvases()) {
        if (&canvas->GetScene() == &scene &&
            canvas->renderMode == Canvas::RenderMode::ScreenSpaceOverlay && canvas->IsRootCanvas())
            canvases.push_back(canvas);
    }
    // Stable by sort order (equal orders keep their enable order), without a sort buffer.
    for (std::size_t i = 1; i < canvases.size(); ++i) {
        // Insertion sort. The strict comparison does not move a canvas past an equal one: orders
        // 2, 1, 2 become 1, 2, 2 with the first 2 still ahead of the last.
        Canvas* moving = canvases[i];
        std::size_t j = i;
        for (; j > 0 && canvases[j - 1]->sortOrder > moving->sortOrder; --j)
            canvases[j] = canvases[j - 1];
        canvases[j] = moving;
    }
    for (Canvas* canvas : canvases)
        DrawTree(canvas->GetNode(), glm::mat4(1.0f), batch, false);
}

void UIDrawer::DrawWorld(Scene& scene, const Camera& camera, QuadBatch& batch) {
    canvases.clear();
    for (Canvas* canvas : Canvas::EnabledCanvases()) {
        if (&canvas->GetScene() == &scene && canvas->renderMode == Canvas::RenderMode::WorldSpace &&
            canvas->IsRootCanvas())
            canvases.push_back(canvas);
    }
    const glm::vec3 eye = camera.GetNode().Position();
    // Depth is measured along the view direction, not as straight distance, so canvases in a plane
    // facing the camera count as equally far.
    const glm::vec3 forward = camera.GetNode().Forward();
    // Far ones first, so nearer badges cover them; those drawn over the world after all the rest.
    std::sort(canvases.begin(), canvases.end(), [&](const Canvas* x, const Canvas* y) {
        // When the flags differ, the canvas without drawnOverWorld sorts first, whatever the
        // depths.
        if (x->drawnOverWorld != y->drawnOverWorld) return y->drawnOverWorld;
        return glm::dot(x->GetNode().Position() - eye, forward) >
               glm::dot(y->GetNode().Position() - eye, forward);
    });
    const glm::quat facing = camera.GetNode().Rotation();
    for (Canvas* canvas : canvases) {
        const Node& root = canvas->GetNode();
        // Like the world: floor widgets lie on the floor and models in front hide what is behind.
        const bool depthTest = !canvas->drawnOverWorld;
        if (!canvas->facesCamera) {
            DrawTree(root, glm::mat4(1.0f), batch, depthTest);
            continue;
        }
        // Keeps the root's position and scale but takes the camera's rotation, so the canvas lies
        // parallel to the view plane.
        const glm::mat4 billboard = glm::translate(glm::mat4(1.0f), root.Position()) *
                                    glm::mat4_cast(facing) * glm::scale(glm::mat4(1.0f), root.LossyScale());
        // DrawTree multiplies by each node's LocalToWorld, which contains the root's transform.
        // The inverse cancels that part, so the root lands exactly on the billboard and
        // descendants keep their placement relative to it. The root's matrix must be invertible,
        // so none of its scales may be zero.
        DrawTree(root, billboard * glm::inverse(root.LocalToWorld()), batch, depthTest);
    }
}

}  // namespace engine
