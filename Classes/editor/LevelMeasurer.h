#pragma once
// "How hard is it": the autoplay bot plays the level with several seeds away from the
// editor's frame (the desktop host runs scripts/measure-level as a child process, whose
// games run in parallel), and the editor polls for progress each frame.
//
// Ownership: the host makes the measurer and registers it with setLevelMeasurer for
// the run; it unregisters (null) before it destroys it. A host without one (the
// browser page, which cannot start processes) leaves it null.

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
};

/// What the bot's games of one measurement showed.
struct MeasureReport {
    bool running = false;
    bool finished = false;
    std::string error; ///< why the measurement failed, or ""
    int gamesDone = 0;
    int gamesTotal = 0;
    // Games with the level's own shots, as a player gets it.
    int games = 0;
    int wins = 0;
    int shotsMedian = 0; ///< shots the won games used
    int shotsWorst = 0;
    int scoreLow = 0; ///< 10th, 50th and 90th percentile of every game's score
    int scoreMedian = 0;
    int scoreHigh = 0;
    std::vector<int> starsReached; ///< games that ended with 0, 1, 2, 3 stars
    // The calibration of scripts/calibrate-levels on these games (0: no suggestion).
    int suggestedShots = 0;
    int suggestedStars[3] = {0, 0, 0};
    std::string plan; ///< the player the games were played with ("bot win")
    std::vector<MeasuredGame> gameList;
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

/// Sets the report's figures (from the precise player's games, its game list) and the
/// suggested shots and stars (DifficultyCurve::calibrate) from the games of level number
/// of count. Every host's measurer reports through it, so they all show the same.
void summarizeMeasurement(const MeasuredGames& games, int number, int count, MeasureReport& report);

/// The host's measurer, or null.
LevelMeasurer* levelMeasurer();
void setLevelMeasurer(LevelMeasurer* measurer);

} // namespace editor
