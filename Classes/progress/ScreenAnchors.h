#pragma once
// Keeps nodes where a screen placed them against the visible area when that
// area changes size (a window resized): a node kept against the top edge
// stays as far below it, one kept with the play column moves with the
// column's offset, one kept at the middle stays there. The distances are the
// ones the node has when it is kept; follow() moves every node by how far its
// edges moved since then (or since the last follow()).
//
// The anchors retain their nodes (a node removed from its screen stays safe
// to move) and release them when they are forgotten or destroyed. A screen
// owns its anchors as a member.

#include "core/Geometry.h"

#include <vector>

namespace engine {
class Node;
}

class ScreenAnchors {
public:
    enum class Across { None, Column, Middle, Right };
    enum class Upright { None, Bottom, Middle, Top };

    ScreenAnchors();
    ~ScreenAnchors();
    ScreenAnchors(const ScreenAnchors&) = delete;
    ScreenAnchors& operator=(const ScreenAnchors&) = delete;

    /// Keeps the node against those edges from now on (null: nothing).
    void keep(engine::Node* node, Across across, Upright upright);
    /// Moves every node kept for the visible area and play column as they are now.
    void follow();
    void forgetAll();

private:
    /// How far an edge moved between two visible areas and column offsets.
    static float shiftAcross(Across across, float oldWidth, float newWidth, float oldColumn,
                             float newColumn);
    static float shiftUpright(Upright upright, float oldHeight, float newHeight);

    struct Kept {
        engine::Node* node;
        Across across;
        Upright upright;
    };
    std::vector<Kept> m_kept;
    engine::Size m_visible; ///< what the distances were measured against
    float m_columnOffset = 0.0f;
};
