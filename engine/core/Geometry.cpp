/*
 * Reduces points, or the corners of a transformed rectangle, to an axis-aligned box.
 */
#include "core/Geometry.h"

#include <algorithm>

namespace engine {

Rect boundsOfPoints(const Vec2* points, size_t count) {
    if (count == 0) {
        return Rect();
    }
    // Starts from the first point, not from zero, so the origin is not drawn into the box.
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (size_t i = 1; i < count; ++i) {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Rect transformedBounds(const AffineTransform& transform, const Rect& rect) {
    // Rotation can make any corner the extreme one: a 10x4 rectangle at the origin turned by 90
    // degrees gives Rect(-4, 0, 4, 10).
    const Vec2 corners[4] = {transform.apply(Vec2(rect.getMinX(), rect.getMinY())),
                             transform.apply(Vec2(rect.getMaxX(), rect.getMinY())),
                             transform.apply(Vec2(rect.getMinX(), rect.getMaxY())),
                             transform.apply(Vec2(rect.getMaxX(), rect.getMaxY()))};
    return boundsOfPoints(corners, 4);
}

} // namespace engine
