#pragma once
// Whether a node is shown: it and every ancestor are visible. Touch handlers
// of the UI ignore touches while their node is not shown.

#include "core/Node.h"

namespace engine {

inline bool isShownWithAncestors(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

} // namespace engine
