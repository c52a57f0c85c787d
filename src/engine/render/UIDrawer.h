#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/ui/Rect.h"

namespace engine {

class Camera;
class Canvas;
class Image;
class Node;
class QuadBatch;
class Scene;
class TextDrawer;

// Turns UI trees into 2-D geometry: screen canvases in sort order (in screen pixels), and world-space
// canvases with their node's transform and the depth test, far ones first; a canvas that asks to
// face the camera is turned to it about its own position.
class UIDrawer {
public:
    explicit UIDrawer(TextDrawer& text) : text(text) {}

    void DrawScreen(Scene& scene, QuadBatch& batch);
    void DrawWorld(Scene& scene, const Camera& camera, QuadBatch& batch);

    // The image as triangles: plain, nine-sliced (sprites with a border) or partly filled.
    static void AddImage(const Image& image, const Rect& rect, const glm::mat4& toWorld, float alpha,
                         QuadBatch& batch, bool depthTest);

private:
    void DrawTree(const Node& node, const glm::mat4& adjust, QuadBatch& batch, bool depthTest);

    TextDrawer& text;
    std::vector<Canvas*> canvases;
};

}  // namespace engine
