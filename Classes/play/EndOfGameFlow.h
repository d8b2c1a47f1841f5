#pragma once
// The end of a game: the decision when the board comes to rest (won, lost, or
// the one offer of extra shots), the won-level sweep, the result dialog, what a
// result writes (the player record, the run's score and stars, the offer made)
// and the ways out of the level its buttons take (next level, replay, the map).
//
// Ownership: a member of the play layer (std::unique_ptr), made in its set-up
// once the board exists. It reads and writes the layer's PlayState and opens
// dialogs through the layer's PlayDialogs; the rules belong to the board. All
// of them outlive it.

#include "play/GoalCounter.h"

class PlayCues;
class PlayDialogs;
class RulesOfBoard;
struct PlayState;

class EndOfGameFlow {
public:
    /// Clears the offer of extra shots of an earlier game.
    EndOfGameFlow(PlayState& state, PlayDialogs& dialogs, PlayCues& cues, RulesOfBoard& rules);

    /// The board is at rest after the last shot or the won-level sweep: decide.
    void atRest();
    /// What a change of the goal's shown count asks for.
    void follow(GoalCounter::Next next);
    /// Opens the result dialog.
    void showResult();
    /// Extra shots were given: play goes on.
    void playResumed();

    /// The game is ending: won-level sweep or a decided result.
    bool isEnding() const { return ending; }
    /// The lose flow made its one offer of extra shots in this game.
    bool isReviveOffered() const;

    // The result dialog's ways out ------------------------------------------------
    void goToNextLevel();
    void replay();
    void toLevelMap();

private:
    /// The lose flow: the one offer of extra shots, else the lost result.
    void loseFlow(bool show);
    /// The goal is reached: the won-level sweep.
    void startWin();
    /// Stores best score and stars of the current level and unlocks the next.
    void saveResult(int stars);

    PlayState& state;
    PlayDialogs& dialogs;
    PlayCues& cues;
    RulesOfBoard& rules;
    bool decided = false;    ///< the decision at rest was taken (until play resumes)
    bool winStarted = false; ///< the late won-level sweep was started
    bool ending = false;     ///< the pause key and buttons are ignored from now on
};
