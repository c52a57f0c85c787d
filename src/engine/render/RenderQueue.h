#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/math/Color.h"
#include "engine/render/MeshKind.h"
#include "engine/render/QuadBatch.h"

namespace engine {

class Camera;
class Scene;
class GlyphAtlas;
class TextDrawer;
class UIDrawer;

// Everything one frame draws, gathered from the scene on the CPU: instanced mesh batches per shape
// (opaque ones front to back), blob shadows, see-through meshes back to front, world 2-D geometry (lines, sprites, particles,
// world canvases) and the screen UI. Reading the scene changes nothing in it; the buffers keep
// their capacity from frame to frame.
class RenderQueue {
public:
    struct Instance {
        glm::mat4 model{1.0f};
        glm::vec4 color{1.0f};
    };
    struct Batch {
        MeshKind mesh = MeshKind::Box;
        bool lit = true;
        int first = 0;  // into Instances()
        int count = 0;
    };

    RenderQueue();
    ~RenderQueue();

    // `screenSize` in screen units (the UI's pixels).
    void Build(Scene& scene, glm::vec2 screenSize);

    bool HasCamera() const { return hasCamera; }
    const glm::mat4& ViewProjection() const { return viewProjection; }
    const glm::mat4& ScreenProjection() const { return screenProjection; }
    glm::vec3 LightDirection() const { return lightDirection; }
    const Color& ClearColor() const { return clearColor; }

    const std::vector<Instance>& Instances() const { return instances; }
    const std::vector<Batch>& OpaqueBatches() const { return opaque; }
    const std::vector<Batch>& TransparentBatches() const { return transparent; }
    const std::vector<Instance>& Shadows() const { return shadows; }
    const QuadBatch& World() const { return world; }
    const QuadBatch& Screen() const { return screen; }

    // Draw calls the frame needs: one per batch or range, one for all shadows.
    int DrawCalls() const;
    int MeshCount() const { return meshCount; }

    const GlyphAtlas& FontAtlas() const;

    glm::vec3 lightDirection{-0.35f, -0.85f, 0.4f};

private:
    struct Sorted {
        float depth = 0.0f;
        MeshKind mesh = MeshKind::Box;
        bool lit = true;
        Instance instance;
    };

    const Camera* FindCamera(Scene& scene) const;
    void GatherMeshes(Scene& scene);
    void GatherShadows(Scene& scene);
    void GatherLines(Scene& scene);
    void GatherSprites(Scene& scene);
    void GatherParticles(Scene& scene);

    bool hasCamera = false;
    const Camera* camera = nullptr;
    glm::mat4 view{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::mat4 screenProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraForward{0, 0, 1};
    glm::vec3 cameraRight{1, 0, 0};
    glm::vec3 cameraUp{0, 1, 0};
    Color clearColor;
    int meshCount = 0;

    static constexpr std::size_t kKinds = static_cast<std::size_t>(MeshKind::Count);
    // An opaque model found this frame, until the batches are laid out: its matrix stays where the
    // renderer keeps it, so each instance is written once, in its place in the batch.
    struct Found {
        const glm::mat4* model = nullptr;
        glm::vec4 color{1.0f};
    };
    std::array<std::vector<Found>, kKinds * 2> perKind;  // lit, then unlit
    std::array<std::vector<float>, kKinds * 2> perKindDepth;  // along the view, per instance
    std::vector<int> bucketed;  // one kind's instances, nearest first
    std::array<float, kKinds * 2> nearest{}, farthest{};
    std::vector<Sorted> sorted;
    std::vector<Instance> instances;
    std::vector<Batch> opaque;
    std::vector<Batch> transparent;
    std::vector<Instance> shadows;
    QuadBatch world;
    QuadBatch screen;
    std::unique_ptr<TextDrawer> text;
    std::unique_ptr<UIDrawer> ui;
};

}  // namespace engine
