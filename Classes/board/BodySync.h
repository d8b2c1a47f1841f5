#pragma once
// The board's walk over its world's bodies, once a frame right after the
// physics step: every picture follows its body (a field bubble's less the
// scroll offset, as its container stands at the offset), a bubble's sleep and
// fall flags reach its body, and the flying shot is held at its speed. Pictures
// a shooter move is running on are left to that move. It reports what it met,
// for the board to act on after the walk.
//
// A field bubble at rest costs the walk nothing: while the field has not
// changed (FieldGrid::changeCount), the scroll offset and the end of play are
// as they were, a shown, still field bubble whose body slept through the step
// is passed by; its picture already stands where its body is, and nothing the
// walk reads of it can have changed. The walk remembers which bodies those
// were, in the world's order.
//
// Ownership: a member of the board (BubMapLayer); it holds plain pointers to
// bodies of the board's world, read only while they are in the world's list.

#include <vector>

class b2Body;
class b2World;
class Bubbles;

/// What the body walk of one frame found.
struct BodyWalkFindings {
    bool anyMoving = false;
    Bubbles* fireBall = nullptr; ///< the last fire ball met
    Bubbles* flying = nullptr;   ///< the last bubble out of the grid with IsMoving
};

class BodySync {
public:
    /// Walks every body of `world`. Field bubbles' pictures stand `scrollOffset`
    /// below their bodies; with `showAll` every bubble's picture shows, else
    /// only those marked to show. `fieldChange` is the field's change count now.
    BodyWalkFindings syncBodiesToSprites(b2World& world, float scrollOffset, bool showAll,
                                         unsigned long fieldChange);

private:
    struct Walked {
        b2Body* body = nullptr;
        bool resting = false; ///< a shown, still field bubble asleep after the walk
    };
    /// Brings one body's picture to it; true when it was left resting.
    static bool syncBody(b2Body* body, float scrollOffset, bool showAll,
                         BodyWalkFindings& findings);

    std::vector<Walked> m_walked; ///< the last walk's bodies, in the world's order
    bool m_hasWalked = false;
    float m_scrollOffset = 0.0f;
    bool m_showAll = false;
    unsigned long m_fieldChange = 0;
};
