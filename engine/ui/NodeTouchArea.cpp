#include "ui/NodeTouchArea.h"

#include "ui/ScrollView.h"

namespace engine {

namespace {

bool ownContentContains(const Node& node, const Vec2& worldPoint) {
    const AffineTransform toWorld = node.nodeToWorldTransform();
    if (!toWorld.isInvertible()) {
        return false; // scaled to nothing: no area to touch
    }
    const Vec2 local = toWorld.inverse().apply(worldPoint);
    const Size& size = node.getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

} // namespace

bool contentContainsWorldPoint(const Node& node, const Vec2& worldPoint) {
    if (!ownContentContains(node, worldPoint)) {
        return false;
    }
    // A scroll view's content size is its view: the rectangle it clips drawing to.
    for (const Node* above = node.getParent(); above; above = above->getParent()) {
        if (dynamic_cast<const ScrollView*>(above) && !ownContentContains(*above, worldPoint)) {
            return false;
        }
    }
    return true;
}

} // namespace engine
