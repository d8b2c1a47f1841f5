#pragma once
// Where a touch hits a widget, a menu item or a scroll view: inside the
// node's content rectangle, taken in the node's own space (so it turns and
// scales with the node). A node scaled to nothing has no area.

#include "core/Node.h"

namespace engine {

inline bool contentContainsWorldPoint(const Node& node, const Vec2& worldPoint) {
    const AffineTransform toWorld = node.nodeToWorldTransform();
    if (!toWorld.isInvertible()) {
        return false; // scaled to nothing: no area to touch
    }
    const Vec2 local = toWorld.inverse().apply(worldPoint);
    const Size& size = node.getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

} // namespace engine
