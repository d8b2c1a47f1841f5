#pragma once
// The rules that act on a board, as the board sees them: it makes their parts
// from its own set-up, runs their step in its frame and tells them when a bubble
// settles or a body leaves the world. The rules subsystem implements it
// (rules/RulesOfBoard.h); the board includes nothing of the rules.
//
// Ownership: whoever creates a board hands it one (BubMapLayer::create); the
// board owns it and deletes it in its destructor, after the world. The nodes the
// make functions return are added to the board as children, which keeps them.

#include "core/Geometry.h"

class b2Body;
class b2ContactListener;
class BubMapLayer;
class Bubbles;

namespace engine {
class Node;
}

class BoardRules {
public:
    virtual ~BoardRules() = default;

    // Made once each, in this order, by the board's set-up --------------------------
    /// The listener of the board's world (kept by the rules until they are deleted).
    virtual b2ContactListener* makeContactListener(BubMapLayer* board) = 0;
    /// The rules' node, a child of the board; null when it could not be made.
    virtual engine::Node* makeRulesNode(BubMapLayer* board) = 0;
    /// The pots' node, a child of the board; null when they could not be made.
    virtual engine::Node* makePots(BubMapLayer* board) = 0;

    // Called by the board --------------------------------------------------------
    /// The rules' part of the frame, right after the physics step and the scroller.
    virtual void update(float dt) = 0;
    /// Forgets every contact record that names one of the body's fixtures.
    virtual void forgetBody(const b2Body* body) = 0;
    /// Fire balls that left the field leave no touches behind.
    virtual void clearFireBallContacts() = 0;
    /// A settled round (rainbow-ringed) bubble takes its neighbours' colour.
    virtual void checkRoundBall(Bubbles* bubble) = 0;
    /// A settled lightning bubble clears its row; true when it fired.
    virtual bool checkLightningBall(Bubbles* bubble) = 0;
    /// Bubbles no longer hanging from the top row fall.
    virtual void fallLooseBubbles() = 0;
    /// The last shot was fired: the rules wait for the board to rest, then end the game.
    virtual void checkGameOver() = 0;
    /// The won-level sweep is running (the shooter stays still).
    virtual bool isCompleting() const = 0;
    /// A pot's tube plays its squeeze at a point.
    virtual void palyMoguScale1(int pot, const engine::Vec2& point) = 0;
};
