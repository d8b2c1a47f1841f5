#pragma once
// The autoplay bot: plays the level on screen through the inputs a player
// gives (a finger that goes down above the launcher, moves and lifts; a tap
// on the launcher to swap), choosing each shot with BotPlanner from the
// board as the state dump shows it. It never touches the game's objects:
// what it knows comes from the dump and the type table, what it does goes
// through the script session like any other input (so --record records it).

#include "BotPlanner.h"

#include <functional>
#include <string>

namespace desktop {

class ScriptSession;

class BotPlayer {
public:
    struct Result {
        bool finished = false; ///< the game handed over a result
        std::string outcome;   ///< "won", "lost" or "" (unfinished)
        int score = 0;
        int stars = 0;
        int shotsLeft = 0; ///< when the goal was reached (a won level throws the rest), else at the end
        int shotsFired = 0;
        unsigned long frames = 0; ///< frames the bot played
    };
    using StateText = std::function<std::string()>;

    /// The session and the state function are not owned and outlive the bot.
    BotPlayer(ScriptSession& session, StateText state) : m_session(session), m_state(std::move(state)) {}

    /// Plays until the game has a result or maxFrames have run; logs each shot
    /// and the result.
    Result play(unsigned long maxFrames);

    /// Frames the board must stay ready before the bot aims: the next bubble
    /// has moved up and the launcher takes a shot again.
    static constexpr int kSettleFrames = 24;
    /// Frames the bot waits for a level to appear before it gives up.
    static constexpr unsigned long kWaitForGameFrames = 600;
    /// Aims in a row the launcher may refuse before the bot gives up.
    static constexpr size_t kMaxRefusedAims = 40;
    /// Dialogs before the result (extra shots, rating) the bot closes at most.
    static constexpr int kMaxDeclinedOffers = 3;

private:
    ScriptSession& m_session;
    StateText m_state;
};

} // namespace desktop
