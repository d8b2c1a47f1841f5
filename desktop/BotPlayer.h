#pragma once
// The autoplay bot: plays the level on screen through the inputs a player
// gives (a finger that goes down above the launcher, moves and lifts; a tap
// on the launcher to swap), choosing each shot with BotPlanner from the
// board as the state dump shows it. It never touches the game's objects:
// what it knows comes from the dump and the type table, what it does goes
// through the script session like any other input (so --record records it).
//
// A plan says how the game is to end: won; lost (every shot wasted where
// nothing bursts, the offer of extra shots declined); or revived (played to
// win until only a few goal events are missing, the rest wasted, the extra
// shots bought with coins, then played to win).

#include "BotPlanner.h"

#include <string>

namespace desktop {

class ScriptSession;

class BotPlayer {
public:
    enum class Plan { Win, Lose, Revive };

    struct Result {
        bool finished = false; ///< the game handed over a result
        std::string outcome;   ///< "won", "lost" or "" (unfinished)
        int score = 0;
        int stars = 0;
        int shotsLeft =
            0; ///< when the goal was reached (a won level throws the rest), else at the end
        int shotsFired = 0;
        int shotsWasted = 0;      ///< of the shots fired, those meant to change nothing
        bool revived = false;     ///< the bot bought the extra shots
        unsigned long frames = 0; ///< frames the bot played
    };

    /// The session is not owned and outlives the bot; the bot sees what its
    /// state sections show and gives its inputs through it.
    explicit BotPlayer(ScriptSession& session) : m_session(session) {}

    /// Plays the open level with the plan until its result shows or maxFrames
    /// have run; logs each shot and the result.
    Result play(Plan plan, unsigned long maxFrames);

    /// "win", "lose" or "revive"; false for any other name.
    static bool planFromName(const std::string& name, Plan& plan);
    static const char* planName(Plan plan);

    /// The longest game the bot plays: ten minutes of game time at 60 frames a second.
    static constexpr unsigned long kMaxFrames = 36000;
    /// The revive plan wastes its shots once this few goal events are missing,
    /// so the extra shots can finish the goal.
    static constexpr int kReviveMissing = 3;

    /// Frames at 60 a second the board must stay ready before the bot aims
    /// (the next bubble has moved up and the launcher takes a shot again), and
    /// a dialog must have shown before the bot taps it (it has opened and
    /// takes touches). At other frame times the same game time is waited.
    static constexpr int kSettleFrames = 24;
    /// Frames the bot waits for a level to appear before it gives up.
    static constexpr unsigned long kWaitForGameFrames = 600;
    /// Aims in a row the launcher may refuse before the bot gives up.
    static constexpr size_t kMaxRefusedAims = 40;
    /// Dialogs before the result (extra shots, rating) the bot closes at most.
    static constexpr int kMaxDeclinedOffers = 3;

private:
    ScriptSession& m_session;
};

} // namespace desktop
