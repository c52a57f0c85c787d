/*
 * Turns the scene's enabled drawables into flat lists ready to submit. Build empties the last
 * frame's lists, picks a camera and, if there is one, runs the Gather methods, which read the
 * camera vectors and matrices it has just stored. Meshes share one instance array, with batches
 * naming stretches of it; lines, sprites, particles and world canvases become quads in a single
 * world batch, in that order. The screen interface is drawn with or without a camera.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/BlobShadow.h"
#include "engine/render/BuiltInSprites.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextDrawer.h"
#include "engine/render/UIDrawer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

glm::vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Spark shares the soft circle's mode because its streak comes from the quad, which
// GatherParticles stretches along the velocity.
QuadMode ModeFor(ParticleRenderer::Shape shape) {
    switch (shape) {
        case ParticleRenderer::Shape::SoftCircle:
        case ParticleRenderer::Shape::Spark:
            return QuadMode::SoftCircle;
        case ParticleRenderer::Shape::Square:
            return QuadMode::Square;
        case ParticleRenderer::Shape::Star:
            return QuadMode::Star;
        case ParticleRenderer::Shape::Flame:
            return QuadMode::Flame;
        case ParticleRenderer::Shape::Ring:
            return QuadMode::Ring;
    }
    return QuadMode::SoftCircle;
}

constexpr glm::vec2 kFullUv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};

// Counted in renderers. GatherMeshes asks for a renderer twelve places ahead and for its node six
// ahead, so the renderer was already asked for six rounds before its node's address is read from
// it.
constexpr std::size_t kPrefetchAhead = 6;

template <class T>
void Prefetch(const T* item, std::size_t size = sizeof(T)) {
    const auto* bytes = reinterpret_cast<const char*>(item);
    for (std::size_t at = 0; at < size; at += 64)
        __builtin_prefetch(bytes + at);
}

// A node's transform: its flags and local pose, the world matrix and the world rotation.
constexpr std::size_t kNodeTransformBytes = 192;

}  // namespace

// The UI drawer is built from the text drawer, so text has to stay declared before ui in the
// class: members are constructed in that order.
RenderQueue::RenderQueue() : text(std::make_unique<TextDrawer>()), ui(std::make_unique<UIDrawer>(*text)) {
    BuiltInSprites::Register();
}

RenderQueue::~RenderQueue() = default;

const GlyphAtlas& RenderQueue::FontAtlas() const {
    return static_cast<const TextDrawer&>(*text).Atlas();
}

// The first active main camera of this scene wins, even over active ones met before it; failing
// that, the first active one. Null when there is none.
const Camera* RenderQueue::FindCamera(Scene& scene) const {
    const Camera* first = nullptr;
    for (const Camera* camera : Camera::Woken()) {
        if (!camera->IsActiveAndEnabled() || &camera->GetNode().GetScene() != &scene) continue;
        if (camera->isMain) return camera;
        if (first == nullptr) first = camera;
    }
    return first;
}

// The text drawer's frame ends only after both UI passes. Without a camera, the view-projection
// and the camera vectors keep their earlier values, so readers need to ask HasCamera() first.
void RenderQueue::Build(Scene& scene, glm::vec2 screenSize) {
    // At least one unit each way, so that a window shrunk to nothing does not divide by zero in
    // the aspect ratio.
    screenSize = glm::max(screenSize, glm::vec2(1.0f));
    instances.clear();
    opaque.clear();
    transparent.clear();
    shadows.clear();
    sorted.clear();
    world.Clear();
    screen.Clear();
    for (auto& list : perKind)
        list.clear();
    for (auto& list : perKindDepth)
        list.clear();
    meshCount = 0;

    screenProjection = glm::ortho(0.0f, screenSize.x, 0.0f, screenSize.y, -1.0f, 1.0f);
    camera = FindCamera(scene);
    hasCamera = camera != nullptr;
    if (hasCamera) {
        const Node& eye = camera->GetNode();
        view = camera->ViewMatrix();
        viewProjection = camera->ProjectionMatrix(screenSize.x / screenSize.y) * view;
        cameraPosition = eye.Position();
        cameraForward = eye.Forward();
        cameraRight = eye.Right();
        cameraUp = eye.Up();
        clearColor = camera->backgroundColor;
        GatherMeshes(scene);
        GatherShadows(scene);
        GatherLines(scene);
        GatherSprites(scene);
        GatherParticles(scene);
        ui->DrawWorld(scene, *camera, world);
    } else {
        clearColor = Color::Hex(0x202838);
    }
    ui->DrawScreen(scene, screen);
    text->EndFrame();
}

// First culls and sorts the finds into per-kind lists or the see-through list, then lays out the
// batches, opaque before transparent. The opaque lists point at matrices the renderers hold, so
// those must not move or change until the layout has copied them.
void RenderQueue::GatherMeshes(Scene& scene) {
    // Rows of the view-projection give how far a unit of world reaches in clip space, for culling.
    const glm::mat4& vp = viewProjection;
    // GLM indexes the column first, so these three make up the x row. Its length is the most that
    // clip x can change per unit moved in the world.
    const float reachX = glm::length(glm::vec3(vp[0][0], vp[1][0], vp[2][0]));
    const float reachY = glm::length(glm::vec3(vp[0][1], vp[1][1], vp[2][1]));
    const std::vector<MeshRenderer*>& renderers = RenderList<MeshRenderer>::Items();
    bucketed.reserve(renderers.size());  // grows only with the scene, not as the drawn counts move
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        // The renderers lie all over the heap; asking for those a few ahead while this one is worked
        // on keeps several cache misses in flight instead of one after the other: first the
        // renderer, then its node.
        if (i + 2 * kPrefetchAhead < renderers.size()) Prefetch(renderers[i + 2 * kPrefetchAhead]);
        if (i + kPrefetchAhead < renderers.size())
            Prefetch(&renderers[i + kPrefetchAhead]->GetNode(), kNodeTransformBytes);
        MeshRenderer* r = renderers[i];
        if (r->DrawnIn() != &scene) continue;
        float radius = 0.0f;
        const glm::mat4& model = r->Model(radius);
        const glm::vec4 centre = model[3];
        const glm::vec4 clip = vp * centre;
        // The absolute value keeps the bounds the right way round where w is negative, behind the
        // eye. With w 10, radius 1 and reach 1.5, a mesh is dropped once clip.x passes 11.5. Near
        // and far are not tested.
        const float w = std::abs(clip.w);
        if (clip.x - radius * reachX > w || clip.x + radius * reachX < -w || clip.y - radius * reachY > w ||
            clip.y + radius * reachY < -w)
            continue;
        ++meshCount;
        const float depth = glm::dot(glm::vec3(centre) - cameraPosition, cameraForward);
        if (r->color.a < 0.999f) {
            sorted.push_back({depth, r->mesh, r->lit, {model, ToVec4(r->color)}});
        } else {
            // Lit kinds take the first kKinds slots and unlit ones the second; the layout below
            // undoes this with k % kKinds and k < kKinds.
            const std::size_t k = static_cast<std::size_t>(r->mesh) + (r->lit ? 0 : kKinds);
            // The first find sets both ends, so Build need not reset them: the slots of empty
            // lists are not read.
            if (perKind[k].empty()) {
                nearest[k] = depth;
                farthest[k] = depth;
            } else {
                nearest[k] = std::min(nearest[k], depth);
                farthest[k] = std::max(farthest[k], depth);
            }
            perKind[k].push_back({&model, ToVec4(r->color)});
            perKindDepth[k].push_back(depth);
        }
    }
    // Opaque shapes front to back, so the depth test rejects what they hide before it is shaded:
    // the batches by their nearest instance, each batch's instances by depth in buckets (a linear
    // pass; near enough to sorted for that, and no sort's cost in every frame).
    std::array<std::size_t, kKinds * 2> order{};
    std::size_t kinds = 0;
    for (std::size_t k = 0; k < perKind.size(); ++k) {
        if (!perKind[k].empty()) order[kinds++] = k;
    }
    std::sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(kinds),
              [&](std::size_t a, std::size_t b) { return nearest[a] < nearest[b]; });
    for (std::size_t n = 0; n < kinds; ++n) {
        const std::size_t k = order[n];
        const std::vector<Found>& list = perKind[k];
        const std::vector<float>& depth = perKindDepth[k];
        const std::size_t base = instances.size();
        opaque.push_back({static_cast<MeshKind>(k % kKinds), k < kKinds, static_cast<int>(base),
                          static_cast<int>(list.size())});
        const float range = farthest[k] - nearest[k];
        // A zero range would divide by zero below, and the negated test catches NaN too. One or
        // two instances keep the order they were found in.
        if (list.size() < 3 || !(range > 0.0f)) {
            for (const Found& found : list)
                instances.push_back({*found.model, found.color});
            continue;
        }
        // The order is worked out on indices, so each instance is written once and in sequence.
        constexpr int kBuckets = 32;
        std::array<int, kBuckets + 1> start{};
        // Depths from 2 to 18 give a factor of 32 / 16 = 2: depth 5 lands in bucket 6, while 18
        // works out at 32 and is held at 31, the last.
        const float toBucket = static_cast<float>(kBuckets) / range;
        const auto bucketOf = [&](float d) {
            return std::min(kBuckets - 1, static_cast<int>((d - nearest[k]) * toBucket));
        };
        // Counts go one place up, so that the running sum leaves the first position of bucket b in
        // start[b]: two instances in bucket 0 and one in bucket 1 give 0, 2, 3. Placing an
        // instance then moves its bucket's start on by one.
        for (const float d : depth) ++start[static_cast<std::size_t>(bucketOf(d)) + 1];
        for (int b = 0; b < kBuckets; ++b) start[static_cast<std::size_t>(b) + 1] += start[static_cast<std::size_t>(b)];
        bucketed.resize(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            bucketed[static_cast<std::size_t>(start[static_cast<std::size_t>(bucketOf(depth[i]))]++)] =
                static_cast<int>(i);
        for (const int i : bucketed) {
            const Found& found = list[static_cast<std::size_t>(i)];
            instances.push_back({*found.model, found.color});
        }
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
    for (const Sorted& s : sorted) {
        // Only neighbours in depth order may share a batch: kinds A, A, B, A make batches of 2, 1
        // and 1, as joining the last A to the first two would draw it before B.
        if (!transparent.empty() && transparent.back().mesh == s.mesh && transparent.back().lit == s.lit) {
            ++transparent.back().count;
        } else {
            transparent.push_back({s.mesh, s.lit, static_cast<int>(instances.size()), 1});
        }
        instances.push_back(s.instance);
    }
}

// The blob ignores the node's rotation and scale, so it stays level, and it sits at the node's own
// height, not on whatever lies below.
void RenderQueue::GatherShadows(Scene& scene) {
    for (BlobShadow* s : RenderList<BlobShadow>::Items()) {
        if (&s->GetScene() != &scene || s->opacity <= 0.0f) continue;
        const glm::vec3 p = s->GetNode().Position() + glm::vec3(0.0f, 0.02f, 0.0f);
        const float d = 2.0f * s->radius;
        const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), p), glm::vec3(d, 1.0f, d));
        shadows.push_back({model, {0.0f, 0.0f, 0.0f, s->opacity}});
    }
}

void RenderQueue::GatherLines(Scene& scene) {
    for (LineRenderer* line : RenderList<LineRenderer>::Items()) {
        if (&line->GetScene() != &scene || line->PositionCount() < 2 || line->width <= 0.0f)
            continue;
        const auto& local = line->Positions();
        const Node& node = line->GetNode();
        auto at = [&](std::size_t i) {
            return line->useWorldSpace ? local[i] : node.TransformPoint(local[i]);
        };
        float total = 0.0f;
        for (std::size_t i = 1; i < local.size(); ++i)
            total += glm::length(at(i) - at(i - 1));
        if (total <= 1e-6f) continue;
        const glm::vec4 color = ToVec4(line->color);
        const float mode = static_cast<float>(
            line->pattern == LineRenderer::Pattern::Dashed ? QuadMode::Dashed : QuadMode::Solid);
        const glm::vec4 params(mode, 0, 0, 0);
        // The direction at a point runs from its predecessor to its successor, or along the one
        // segment at an end. Neighbouring quads share this side vector, so bends have no gaps.
        // Where the line runs along the view the cross product vanishes, and the camera's right
        // stands in.
        auto side = [&](std::size_t i) {
            const glm::vec3 before = at(i > 0 ? i - 1 : i);
            const glm::vec3 after = at(i + 1 < local.size() ? i + 1 : i);
            glm::vec3 s = glm::cross(after - before, cameraForward);
            const float len = glm::length(s);
            return (len > 1e-6f ? s / len : cameraRight) * (0.5f * line->width);
        };
        float travelled = 0.0f;
        glm::vec3 prev = at(0);
        glm::vec3 prevSide = side(0);
        float prevU = line->textureOffset.x;
        for (std::size_t i = 1; i < local.size(); ++i) {
            const glm::vec3 p = at(i);
            travelled += glm::length(p - prev);
            const glm::vec3 s = side(i);
            // The share of the length covered drives u, not the point's index: segments of 1 and 3
            // units, with scale 1 and no offset, end at 0.25 and 1.
            const float u = travelled / total * line->textureScale.x + line->textureOffset.x;
            const glm::vec3 corners[4] = {prev - prevSide, prev + prevSide, p + s, p - s};
            const glm::vec2 uvs[4] = {{prevU, 0}, {prevU, 1}, {u, 1}, {u, 0}};
            world.AddQuad(corners, uvs, color, params, nullptr, true);
            prev = p;
            prevSide = s;
            prevU = u;
        }
    }
}

// A billboard takes its axes from the camera and so ignores the node's rotation, but the node's
// scale still applies.
void RenderQueue::GatherSprites(Scene& scene) {
    for (SpriteRenderer* s : RenderList<SpriteRenderer>::Items()) {
        if (&s->GetScene() != &scene || s->color.a <= 0.0f) continue;
        const Node& node = s->GetNode();
        const glm::vec3 scale = node.LossyScale();
        const glm::vec3 right = (s->billboard ? cameraRight : node.Right()) * (0.5f * s->size.x * scale.x);
        const glm::vec3 up = (s->billboard ? cameraUp : node.Up()) * (0.5f * s->size.y * scale.y);
        const glm::vec3 c = node.Position();
        const glm::vec3 corners[4] = {c - right - up, c - right + up, c + right + up, c + right - up};
        const float mode = static_cast<float>(s->sprite != nullptr ? QuadMode::Sprite : QuadMode::Solid);
        world.AddQuad(corners, kFullUv, ToVec4(s->color), {mode, 0, 0, 0}, s->sprite, true);
    }
}

void RenderQueue::GatherParticles(Scene& scene) {
    for (ParticleSystem* system : RenderList<ParticleSystem>::Items()) {
        if (&system->GetScene() != &scene || system->ParticleCount() == 0) continue;
        const ParticleRenderer* look = system->GetNode().GetComponent<ParticleRenderer>();
        const ParticleRenderer::Shape shape =
            look != nullptr ? look->shape : ParticleRenderer::Shape::SoftCircle;
        const glm::vec4 params(static_cast<float>(ModeFor(shape)), 0,
                               look != nullptr && look->additive ? 1.0f : 0.0f, 0);
        const Color end = system->endColor;
        for (int i = 0; i < system->ParticleCount(); ++i) {
            const ParticleSystem::Particle& p = system->ParticleAt(i);
            const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            // Both pieces give 1 at t = 0.2, so the size does not jump there. With sizeGrowIn 0.5
            // and sizeEnd 0, t = 0.1 gives 0.75 and t = 0.6 gives 0.5.
            const float grow = t < 0.2f ? system->sizeGrowIn + (1.0f - system->sizeGrowIn) * (t / 0.2f)
                                        : 1.0f + (system->sizeEnd - 1.0f) * ((t - 0.2f) / 0.8f);
            const float half = 0.5f * p.size * grow;
            if (half <= 0.0f) continue;
            // The tint moves evenly over the life; the fade comes mostly at the end.
            const float fade = t * t;
            // The end colour is a multiplier on the particle's own colour, not a colour to arrive
            // at. With end.a 0, alpha is still three quarters at half life.
            const glm::vec4 color(
                p.color.r * (1.0f + (end.r - 1.0f) * t), p.color.g * (1.0f + (end.g - 1.0f) * t),
                p.color.b * (1.0f + (end.b - 1.0f) * t), p.color.a * (1.0f + (end.a - 1.0f) * fade));
            glm::vec3 right, up;
            if (shape == ParticleRenderer::Shape::Spark) {
                // Taking out the part along the view leaves the motion as seen on screen. A spark
                // flying straight at the camera has none left, so it points along the camera's up.
                glm::vec3 v = p.velocity - cameraForward * glm::dot(p.velocity, cameraForward);
                const float speed = glm::length(v);
                const glm::vec3 along = speed > 1e-4f ? v / speed : cameraUp;
                // Half 0.1, speed 4 and stretch 0.05 give a half-length of 0.1 + 0.1 = 0.2,
                // against a half-width of 0.05.
                up = along * (half + 0.5f * speed * (look != nullptr ? look->stretch : 0.05f));
                right = glm::cross(cameraForward, along) * half * 0.5f;
            } else {
                const float a = glm::radians(p.rotation);
                const float c = std::cos(a), s = std::sin(a);
                right = (cameraRight * c + cameraUp * s) * half;
                up = (cameraUp * c - cameraRight * s) * half;
            }
            const glm::vec3 corners[4] = {p.position - right - up, p.position - right + up,
                                          p.position + right + up, p.position + right - up};
            world.AddQuad(corners, kFullUv, color, params, nullptr, true);
        }
    }
}

int RenderQueue::DrawCalls() const {
    return static_cast<int>(opaque.size() + transparent.size() + (shadows.empty() ? 0 : 1) +
                            world.Ranges().size() + screen.Ranges().size());
}

}  // namespace engine
