#pragma once
// Where a touch hits a widget, a menu item or a scroll view: inside the
// node's content rectangle, taken in the node's own space (so it turns and
// scales with the node), and inside the view of every scroll view it sits in:
// what a view clips out of sight takes no touch. A node scaled to nothing has
// no area.

#include "core/Node.h"

namespace engine {

bool contentContainsWorldPoint(const Node& node, const Vec2& worldPoint);

} // namespace engine
