#pragma once
// A node and its children as JSON, for dumps: class, tag, name, world
// position (of the anchor), visibility, z-order, the text of labels, and the
// children in draw order.

#include "StateDump.h"

namespace engine {
class Node;
}

namespace desktop {

void writeNodeTree(JsonWriter& writer, const engine::Node& node);

} // namespace desktop
