#pragma once
// What the board tells the play layer, and the little it asks of it: the shots
// left and a shot fired (the launcher), the goal counts and the win that decide
// whether the launcher fires or swaps, the top panel the scroll band keeps below,
// and a bubble's own burst (its points and its goal fly-in). The rules' events
// are RulesEvents (rules/RulesEvents.h); the sound cues are SoundCues.
// The board declares it so that nothing below the play layer includes it; the
// play layer (BubPrepareLayer) implements it and hands itself to its board once
// it is set up (BubMapLayer::setGameEvents). A board without a play layer (tests,
// benchmarks) has none, and then every call is skipped by its caller.
//
// Ownership: the board keeps a plain pointer; the play layer owns the board.

#include "core/Geometry.h"

class Bubbles;

class BoardEvents {
public:
    virtual ~BoardEvents() = default;

    // State of the game ----------------------------------------------------------
    /// Shots left.
    virtual int getLaveBubbleNum() const = 0;
    /// Goal objects counted so far, and the level's target.
    virtual int getGainGoalNumber() const = 0;
    virtual int getGoalNumber() const = 0;
    virtual bool isGameWin() const = 0;
    /// Size of the display's top panel (the scroll band stays below it).
    virtual engine::Size getUpPannelSize() const = 0;

    // What happened --------------------------------------------------------------
    /// One shot fired (n shots taken off the count).
    virtual void reduceBubble(int n) = 0;
    /// A bubble burst at a position: its points and its goal count.
    virtual void addScore(int points, const engine::Vec2& position, Bubbles* bubble) = 0;
    /// A bubble of the goal's kind leaves the field.
    virtual void showRemoveBubble(Bubbles* bubble) = 0;
    virtual void sureRemoveBubble(Bubbles* bubble) = 0;
};
