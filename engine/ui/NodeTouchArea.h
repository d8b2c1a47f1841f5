#pragma once
// Where a touch hits a widget, a menu item or a scroll view: inside the
// node's content rectangle, taken in the node's own space (so it turns and
// scales with the node).

#include "core/Node.h"

namespace engine {

inline bool contentContainsWorldPoint(const Node& node, const Vec2& worldPoint) {
    Vec2 local = node.convertToNodeSpace(worldPoint);
    const Size& size = node.getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

} // namespace engine
