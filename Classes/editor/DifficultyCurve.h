#pragma once
// The difficulty curve, and a level's shots and star scores set from the bot's games:
// the one calibration. The content generator (tools/assetgen/difficulty.py, through
// `bubble --calibrate`), the level proof and the editor's "How hard" all use it.
//
// The measure is the casual player (`bot casual`, a model of a person's aim). Its
// first-try win rate should fall steadily from kFirstRate at level 1 to kLastRate at the
// last level. A level's shots are the count with which that share of the casual
// player's games, played with plenty of shots, is won. The stars: one for every win,
// two for a typical casual win, three for a precise player's typical win (`bot win`),
// above nearly all casual ones.
//
// Pure functions on plain values: no state, no files.

#include <array>
#include <optional>
#include <vector>

namespace editor {

/// One game the bot played: what the calibration reads of it.
struct PlayedGame {
    bool won = false;
    int shots = 0; ///< fired
    int score = 0;
    int stars = 0;
};

/// The three star scores of a level, rising.
struct StarScores {
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;

    bool operator==(const StarScores& other) const {
        return star1 == other.star1 && star2 == other.star2 && star3 == other.star3;
    }
};

/// What the measured games set for a level; empty where they cannot tell (the
/// design's value stays).
struct Calibration {
    std::optional<int> shots;
    std::optional<StarScores> stars;
};

/// The allowed first-try win rates around the curve.
struct RateBand {
    double low = 0.0;
    double high = 1.0;
};

/// Where a level's first tries stand against the band.
enum class CurveVerdict {
    Inside,
    TooHard, ///< too few wins for a level inside the band ("low")
    TooEasy, ///< too many ("high")
};

/// What a list of games with the level's own shots showed, as the editor shows it.
struct GamesSummary {
    int games = 0;
    int wins = 0;
    int shotsMedian = 0; ///< of the won games
    int shotsWorst = 0;
    int scoreLow = 0; ///< 10th, 50th and 90th percentile of every game's score
    int scoreMedian = 0;
    int scoreHigh = 0;
    std::array<int, 4> starsReached{}; ///< games that ended with 0, 1, 2, 3 stars
};

struct DifficultyCurve {
    static constexpr double kFirstRate = 0.95;
    static constexpr double kLastRate = 0.50;
    /// How far a level's true first-try win rate may stand from the curve.
    static constexpr double kBand = 0.15;
    /// A level is off the curve when its measured wins would come from a level inside
    /// the band less often than this (an exact binomial tail): a run of few seeds
    /// flags only levels plainly off it.
    static constexpr double kFarOff = 0.05;
    static constexpr int kMostShots = 60;
    static constexpr int kFewestShots = 5;
    /// The first levels teach: a precise player earns three stars with every win.
    static constexpr int kTeachingLevels = 3;
    /// The shots a revive adds (the game's rule).
    static int reviveShots();

    /// The casual player's first-try win rate level `number` of `count` aims at.
    static double targetRate(int number, int count);
    static RateBand band(int number, int count);

    /// The fewest shots (within kFewestShots..kMostShots) with which at least `rate` of
    /// the games, each played with plenty of shots, would have been won; empty without
    /// games or when too many were never won.
    static std::optional<int> shotsFor(double rate, const std::vector<PlayedGame>& games);
    /// The share of the games that `shots` shots would have won.
    static double winShare(int shots, const std::vector<PlayedGame>& games);
    /// Star scores from games with the level's own shots: one star under every win, two
    /// at about the casual median win, three at the precise median win and above nine
    /// in ten casual wins (in the teaching levels, a little under the precise player's
    /// lowest win). Empty with fewer than three wins of either player.
    static std::optional<StarScores> starsFor(int number, const std::vector<PlayedGame>& casual,
                                              const std::vector<PlayedGame>& precise);
    /// Shots from `needs` (the casual player with plenty of shots) and stars from both
    /// players' games with the level's shots.
    static Calibration calibrate(int number, int count, const std::vector<PlayedGame>& needs,
                                 const std::vector<PlayedGame>& casual,
                                 const std::vector<PlayedGame>& precise);

    /// Whether `wins` of `tries` first tries are too few or too many for a level inside
    /// the band.
    static CurveVerdict offCurve(int number, int count, int wins, int tries);
    /// P(X <= wins) and P(X >= wins) for X ~ Binomial(tries, p), summed term by term.
    static double binomialTailLow(int wins, int tries, double p);
    static double binomialTailHigh(int wins, int tries, double p);

    static GamesSummary summarize(const std::vector<PlayedGame>& games);
};

} // namespace editor
