#pragma once
// What the rules acting on a board tell the play layer, and what they ask of
// it: points without a bubble (a pot, a fur ball), the combo of a resolved
// shot, the stars popping, and the end of play with the result it asks for.
// Shots and a bubble's own burst go through the board's BoardEvents.
// The rules declare it so that they include nothing of the play layer; the play
// layer (BubPrepareLayer) implements it and hands itself to its rules once it
// is set up (RulesOfBoard::setEvents), in the same step as to its board. Rules
// without a play layer (tests, benchmarks) have none, and every call is skipped.
//
// Ownership: the rules keep a plain pointer; the play layer owns the board,
// which owns the rules.

#include "core/Geometry.h"

class RulesEvents {
public:
    virtual ~RulesEvents() = default;

    // State of the game ----------------------------------------------------------
    virtual bool isGoalReached() const = 0;
    virtual int getScore() const = 0;
    virtual int getStarNum() const = 0;

    // What happened --------------------------------------------------------------
    /// Points without a bubble (a pot, a fur ball).
    virtual void addBigScore(int points, const engine::Vec2& position) = 0;
    /// The combo of the shot that just resolved.
    virtual void gameComb(int count) = 0;
    /// The stars reached so far pop.
    virtual void popStarNumber() = 0;
    /// The rules have finished the level: the play layer decides its result.
    virtual void gameOver() = 0;
};
