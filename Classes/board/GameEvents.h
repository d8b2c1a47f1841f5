#pragma once
// What the board and the rules acting on it tell the play layer, and the little
// they ask of it: scores, shots, goal counts and the end of play (the sound cues
// are SoundCues).
// The board declares it so that nothing below the play layer includes it; the
// play layer (BubPrepareLayer) implements it and hands itself to its board once
// it is set up (BubMapLayer::setGameEvents). A board without a play layer (tests,
// benchmarks) has none, and then every call is skipped by its caller.
//
// Ownership: the board keeps a plain pointer; the play layer owns the board.

#include "core/Geometry.h"

class Bubbles;

class GameEvents {
public:
    virtual ~GameEvents() = default;

    // State of the game ----------------------------------------------------------
    /// Shots left.
    virtual int getLaveBubbleNum() const = 0;
    /// Goal objects counted so far, and the level's target.
    virtual int getGainGoalNumber() const = 0;
    virtual int getGoalNumber() const = 0;
    virtual bool isGameWin() const = 0;
    virtual bool isGoalReached() const = 0;
    virtual int getScore() const = 0;
    virtual int getStarNum() const = 0;
    /// Size of the display's top panel (the scroll band stays below it).
    virtual engine::Size getUpPannelSize() const = 0;

    // What happened --------------------------------------------------------------
    /// One shot fired (n shots taken off the count).
    virtual void reduceBubble(int n) = 0;
    /// A bubble burst at a position: its points and its goal count.
    virtual void addScore(int points, const engine::Vec2& position, Bubbles* bubble) = 0;
    /// Points without a bubble (a pot, a sweep).
    virtual void addBigScore(int points, const engine::Vec2& position) = 0;
    /// The combo of the shot that just resolved.
    virtual void gameComb(int count) = 0;
    /// A bubble of the goal's kind leaves the field.
    virtual void showRemoveBubble(Bubbles* bubble) = 0;
    virtual void sureRemoveBubble(Bubbles* bubble) = 0;
    /// The stars reached so far pop.
    virtual void popStarNumber() = 0;
    /// The rules have finished the level: the play layer decides its result.
    virtual void gameOver() = 0;
};
