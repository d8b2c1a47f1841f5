/*
 * Turns a rectangle into four vertices and two triangles for the backend's drawTriangles().
 * Pictures run y down and nodes y up, so the bottom corners take v1. Flips swap texture
 * coordinates and leave the corners alone, which keeps position and winding.
 */
#include "render/Renderer.h"

#include "render/Texture2D.h"

namespace engine {

void Renderer::drawQuad(Texture2D* texture, const Rect& texRect, const AffineTransform& world,
                        const Size& size, const Color4B& color, bool flipX, bool flipY) {
    // The full range stands without a texture or with an empty one, which also avoids dividing by
    // zero.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0) {
        float w = static_cast<float>(texture->getPixelsWide());
        float h = static_cast<float>(texture->getPixelsHigh());
        u0 = texRect.getMinX() / w;
        u1 = texRect.getMaxX() / w;
        v0 = texRect.getMinY() / h; // top of the picture
        v1 = texRect.getMaxY() / h;
    }
    if (flipX) {
        std::swap(u0, u1);
    }
    if (flipY) {
        std::swap(v0, v1);
    }
    // Corners in node space: bottom-left, bottom-right, top-right, top-left.
    RenderVertex vertices[4] = {
        {world.apply(Vec2(0, 0)), color, Vec2(u0, v1)},
        {world.apply(Vec2(size.width, 0)), color, Vec2(u1, v1)},
        {world.apply(Vec2(size.width, size.height)), color, Vec2(u1, v0)},
        {world.apply(Vec2(0, size.height)), color, Vec2(u0, v0)},
    };
    drawTriangles(texture, vertices, 4, kQuadIndices, 6);
}

} // namespace engine
