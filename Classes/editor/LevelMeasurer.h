#pragma once
// "How hard is it": the autoplay bot plays the level with several seeds away from the
// editor's frame (the desktop host runs scripts/measure-level as a child process, whose
// games run in parallel; the browser page runs each game in a Web Worker), and the
// editor polls for progress each frame. Both hosts play the same games: the precise
// player and the casual player with the level's shots, and the casual player with
// plenty of shots; summarizeMeasurement makes the panel's figures of them.
//
// Ownership: the host makes the measurer and registers it with setLevelMeasurer for
// the run; it unregisters (null) before it destroys it. A host without one leaves it
// null, and How hard says so.

#include "editor/DifficultyCurve.h"

#include <string>
#include <vector>

namespace editor {

/// One game the bot played.
struct MeasuredGame {
    int seed = 0;
    std::string outcome; ///< "won", "lost", "unfinished"
    int shots = 0;
    int score = 0;
    int stars = 0;
    bool revived = false; ///< the casual player bought the extra shots
};

/// How the casual player (`bot casual`, a person's aim) fared with the level's shots.
struct CasualFigures {
    /// Its games: the wins (and their shots) count a game won with the extra shots.
    GamesSummary summary;
    int firstTryWins = 0; ///< won without the extra shots
};

/// The casual player's script: it is offered the revive dialog (not the rate dialog)
/// and takes it once, as scripts/prove-levels plays it.
constexpr const char* kCasualScript = "set HAVE_RATE bool true\nbot casual\n";
/// The shots of the casual player's third set of games: how many a person takes.
constexpr int kPlentyOfShots = 99;

/// What the bot's games of one measurement showed.
struct MeasureReport {
    bool running = false;
    bool finished = false;
    std::string error; ///< why the measurement failed, or ""
    int gamesDone = 0;
    int gamesTotal = 0;
    /// The precise player's games with the level's own shots, as a player gets it.
    GamesSummary precise;
    // The calibration of scripts/calibrate-levels on these games (0: no suggestion).
    int suggestedShots = 0;
    int suggestedStars[3] = {0, 0, 0};
    std::string plan; ///< the player the games were played with ("bot win")
    std::vector<MeasuredGame> gameList;
    CasualFigures casual; ///< the casual player's row beside the precise player's
};

class LevelMeasurer {
public:
    virtual ~LevelMeasurer() = default;
    /// Starts measuring the level (the text of its file, played as level number) with
    /// seeds 1 to seeds; a measurement still running is cancelled first. False with
    /// report's error set when it cannot start.
    virtual bool start(const std::string& levelText, int number, int seeds) = 0;
    /// Brings report up to date without blocking.
    virtual void poll(MeasureReport& report) = 0;
    virtual void cancel() = 0;
};

/// The games of one measurement: with the level's own shots by the precise player
/// (`bot win`) and by the casual player, and by the casual player with plenty of shots.
struct MeasuredGames {
    std::vector<MeasuredGame> precise;
    std::vector<MeasuredGame> casual;
    std::vector<MeasuredGame> needs;
};

/// Sets the report's figures (from the precise player's games, its game list), the
/// casual player's row and the suggested shots and stars (DifficultyCurve::calibrate)
/// from the games of level number of count. Every host's measurer reports through it,
/// so they all show the same.
void summarizeMeasurement(const MeasuredGames& games, int number, int count, MeasureReport& report);

/// The levels the asset folder ships (Leveljson/Level_1.json on, up to the first gap):
/// the count the calibration's curve runs over.
int shippedLevelCount();

/// The host's measurer, or null.
LevelMeasurer* levelMeasurer();
void setLevelMeasurer(LevelMeasurer* measurer);

} // namespace editor
