#pragma once
// The board's walk over its world's bodies, once a frame right after the
// physics step: every picture follows its body (a field bubble's less the
// scroll offset, as its container stands at the offset), a bubble's sleep and
// fall flags reach its body, and the flying shot is held at its speed. Pictures
// a shooter move is running on are left to that move. It reports what it met,
// for the board to act on after the walk.
//
// Stateless: the board calls it with its world; nothing is created or
// destroyed during the walk.

class b2World;
class Bubbles;

/// What the body walk of one frame found.
struct BodyWalkFindings {
    bool anyMoving = false;
    Bubbles* fireBall = nullptr; ///< the last fire ball met
    Bubbles* flying = nullptr;   ///< the last bubble out of the grid with IsMoving
};

/// Walks every body of `world`. Field bubbles' pictures stand `scrollOffset`
/// below their bodies; with `showAll` every bubble's picture shows, else only
/// those marked to show.
BodyWalkFindings syncBodiesToSprites(b2World& world, float scrollOffset, bool showAll);
