#pragma once
// The board's bodies that are not bubbles: the mover, a kinematic body the
// field hangs from (the scroller moves it, and the field swings on its springs
// below it); the launcher's anchor, which the shooter bubbles hang from; the
// ceiling, welded to the mover; and the bounds (floor and side walls).
//
// Ownership: a member of the board (BubMapLayer). The bodies and the weld belong
// to the board's world and die with it; the ceiling's picture and the walls'
// nodes are the board's children.

#include "board/BoardPhysics.h"

#include "core/Geometry.h"

#include <box2d/box2d.h>

namespace engine {
class Node;
}

/// Node tag of the ceiling picture and of the wall nodes.
constexpr int kCeilingTag = BodyTag::kCeiling;
constexpr int kWallTag = BodyTag::kBound;

class FixedBodies {
public:
    static constexpr const char* kCeilingPicture = "photo/top.png";

    /// The mover, the launcher's anchor and the ceiling (its picture added to
    /// `board`), the ceiling welded to the mover, for a field of that size
    /// (the visible area it was made for).
    void create(b2World& world, engine::Node& board, const engine::Size& field);
    /// Floor and the two side walls for the field; their nodes are added to `board`.
    void addBounds(BoardPhysics& physics, engine::Node& board);

    b2Body* getMoverBody() const { return m_moverBody; }
    b2Body* getLauncherAnchorBody() const { return m_launcherAnchorBody; }
    b2Body* getTopBody() const { return m_topBody; }
    /// The field's scroll offset that the mover's height gives.
    float scrollOffset() const;

private:
    void createMoverAndAnchor(b2World& world);
    void createCeiling(b2World& world, engine::Node& board);

    b2Body* m_moverBody = nullptr;
    b2Body* m_launcherAnchorBody = nullptr;
    b2Body* m_topBody = nullptr;
    engine::Size m_field;
};
