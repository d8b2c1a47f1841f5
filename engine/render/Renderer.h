#pragma once
// What the scene graph asks of a renderer: triangles in design units, optionally
// textured, with per-vertex colour. Node::visit walks the tree in draw order and
// each drawable node emits its triangles here; a backend (SDL, null) turns them
// into pixels. The director owns no renderer: a host hands it one with
// Director::setRenderer and keeps it alive while it is set.

#include "core/Geometry.h"

#include <utility>

namespace engine {

class Texture2D;

struct RenderVertex {
    Vec2 position; ///< design units, y up
    Color4B color; ///< tint and opacity (multiplied with the texture)
    Vec2 texCoord; ///< 0..1 across the texture; ignored without a texture
};

class Renderer {
public:
    virtual ~Renderer() = default;

    /// Called by the director before the scene is visited and after, once a frame.
    virtual void beginFrame() {}
    virtual void endFrame() {}

    /// Limits drawing to an axis-aligned rectangle in design units (world space)
    /// until the matching popClip; nested clips intersect. A renderer that
    /// cannot clip draws everything.
    virtual void pushClip(const Rect& worldRect) { (void)worldRect; }
    virtual void popClip() {}

    /// Draws indexed triangles; texture may be null for flat colour.
    virtual void drawTriangles(Texture2D* texture, const RenderVertex* vertices, int vertexCount,
                               const int* indices, int indexCount) = 0;

    /// The two triangles of a drawQuad quad, whose corners run counter-clockwise
    /// from the bottom left: (0, 1, 2) and (0, 2, 3).
    static constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

    /// A rectangle of the given size in a node's space (origin at its bottom left),
    /// placed by the world transform; texRect in texture pixels (y down, as in the
    /// picture file) when a texture is given.
    void drawQuad(Texture2D* texture, const Rect& texRect, const AffineTransform& world,
                  const Size& size, const Color4B& color, bool flipX = false, bool flipY = false);
};

} // namespace engine
