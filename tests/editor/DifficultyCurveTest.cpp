// The calibration of shots and stars and the curve's check. The expected values were
// recorded once from the calibration's earlier Python implementation
// (tools/assetgen/difficulty.py before it called the game), so the two agree bit for
// bit; tests/levels checks the same on every recorded game of the shipped levels.

#include "editor/DifficultyCurve.h"
#include "editor/LevelMeasurer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using editor::CurveVerdict;
using editor::DifficultyCurve;
using editor::PlayedGame;
using editor::StarScores;

// The defaults serve tests that look at wins and shots alone; a score or stars matter only where a
// caller passes them.
PlayedGame game(bool won, int shots, int score = 10000, int stars = 0) {
    return {won, shots, score, stars};
}

// All games share one shot count, so the scores are the only thing that can move the star limits.
std::vector<PlayedGame> wins(int shots, const std::vector<int>& scores) {
    std::vector<PlayedGame> out;
    for (int score : scores) {
        out.push_back(game(true, shots, score));
    }
    return out;
}

// Twenty games with plenty of shots: 2 never reached the goal.
std::vector<PlayedGame> twentyNeeds() {
    std::vector<PlayedGame> games;
    // 18 wins among 20 games make each win worth 0.05 of the share, and 0.9 the highest share that
    // can be reached.
    for (int shots : {4, 5, 6, 6, 7, 8, 8, 9, 10, 10, 11, 12, 12, 13, 14, 15, 17, 20}) {
        games.push_back(game(true, shots));
    }
    games.push_back(game(false, 99));
    games.push_back(game(false, 99));
    return games;
}

TEST(DifficultyCurve, TargetRateAndBandFallAlongTheLevels) {
    struct Case {
        int number, count;
        double target;
    };
    for (const Case& c :
         {Case{1, 100, 0.95}, Case{37, 100, 0.7863636363636364}, Case{100, 100, 0.5},
          Case{1, 1, 0.95}, Case{2, 3, 0.725}, Case{7, 13, 0.725}}) {
        // The doubles are compared exactly, so even a reordered formula may fail. The rate falls
        // in a straight line from 0.95 to 0.5: level 37 of 100 gives 0.95 - 0.45 * 36 / 99 =
        // 0.78636. A single level has no line to divide along and keeps 0.95.
        EXPECT_EQ(DifficultyCurve::targetRate(c.number, c.count), c.target) << c.number;
    }
    // The band reaches 0.15 to each side of the target. For level 1 that is 0.8, less a rounding
    // error, up to 1.10, which is cut to 1.0.
    EXPECT_EQ(DifficultyCurve::band(1, 100).low, 0.7999999999999999);
    EXPECT_EQ(DifficultyCurve::band(1, 100).high, 1.0) << "a rate stays a rate";
    EXPECT_EQ(DifficultyCurve::band(37, 100).low, 0.6363636363636364);
    EXPECT_EQ(DifficultyCurve::band(37, 100).high, 0.9363636363636364);
    EXPECT_EQ(DifficultyCurve::band(100, 100).low, 0.35);
    EXPECT_EQ(DifficultyCurve::band(100, 100).high, 0.65);
}

TEST(DifficultyCurve, ShotsAreTheFewestThatWinTheShare) {
    const std::vector<PlayedGame> games = twentyNeeds();
    // A share of 0 needs no win at all, yet the answer is 5: results are kept within 5 to 60
    // shots, as the games won with 1 and with 90 shots show below.
    EXPECT_EQ(DifficultyCurve::shotsFor(0.0, games), 5);
    // Half of 20 games is 10 wins, and the tenth smallest winning shot count is 10.
    EXPECT_EQ(DifficultyCurve::shotsFor(0.5, games), 10);
    EXPECT_EQ(DifficultyCurve::shotsFor(0.9, games), 20);
    // More than the games that ever won: the measurement cannot tell.
    EXPECT_EQ(DifficultyCurve::shotsFor(0.901, games), std::nullopt);
    EXPECT_EQ(DifficultyCurve::shotsFor(0.5, {}), std::nullopt);
    EXPECT_EQ(DifficultyCurve::shotsFor(0.9, std::vector<PlayedGame>(10, game(true, 1))), 5);
    EXPECT_EQ(DifficultyCurve::shotsFor(0.9, std::vector<PlayedGame>(10, game(true, 90))), 60);
    // The lost game counts in the total but never as a win: 7 shots win 1 of 2, exactly the share
    // asked for.
    EXPECT_EQ(DifficultyCurve::shotsFor(0.5, {game(false, 3), game(true, 7)}), 7);
    EXPECT_EQ(DifficultyCurve::winShare(10, games), 0.5);
    EXPECT_EQ(DifficultyCurve::winShare(3, games), 0.0);
    EXPECT_EQ(DifficultyCurve::winShare(10, {}), 0.0);
}

TEST(DifficultyCurve, StarsFromBothPlayersWins) {
    std::vector<PlayedGame> casual = wins(10, {8000, 9000, 10000, 11000, 12000, 14000});
    // This loss must not pull the limits down: the first star is 4000, half of the lowest win of
    // 8000, where half of 3000 would give 1500.
    casual.push_back(game(false, 20, 3000));
    const std::vector<PlayedGame> precise = wins(8, {15000, 16000, 18000, 20000});
    struct Case {
        int number;
        std::vector<PlayedGame> casual, precise;
        std::optional<StarScores> stars;
    };
    // Two casual wins and a loss give no stars, while three wins are enough in the last rows.
    // Limits fall on steps of 500: half of 1500 is 750, or 1.5 steps, which goes to the even 2 and
    // so to 1000. Teaching levels end at number 3, where the third star is 13500, nine tenths of
    // the lowest precise win of 15000.
    const std::vector<Case> cases = {
        {40, casual, precise, StarScores{4000, 9500, 15500}},
        {4, casual, precise, StarScores{4000, 9500, 15500}},
        // A teaching level: three stars a little under the precise player's lowest win.
        {3, casual, precise, StarScores{4000, 9500, 13500}},
        {1, casual, precise, StarScores{4000, 9500, 13500}},
        {40, {casual[0], casual[1], casual[6]}, precise, std::nullopt},
        // 1250 is rounded to 1000: halves go to the even step.
        {40, wins(5, {2500, 2600, 2700}), wins(5, {2750, 2800, 2900}),
         StarScores{1000, 2500, 3000}},
        {40, wins(5, {1500, 4750, 5250}), wins(5, {7500, 7750, 9999}),
         StarScores{1000, 4500, 7500}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DifficultyCurve::starsFor(c.number, c.casual, c.precise), c.stars) << c.number;
    }
    const editor::Calibration both =
        DifficultyCurve::calibrate(50, 100, twentyNeeds(), casual, precise);
    // Level 50 of 100 has the target 0.95 - 0.45 * 49 / 99 = 0.727. That takes 15 of the 20 games,
    // since 14 make only 0.70, and the fifteenth win needs 14 shots.
    EXPECT_EQ(both.shots, 14);
    EXPECT_EQ(both.stars, (StarScores{4000, 9500, 15500}));
    // Shots and stars are worked out independently, so missing games for one leave the other's
    // result in place.
    EXPECT_EQ(DifficultyCurve::calibrate(50, 100, twentyNeeds(), {}, precise).stars, std::nullopt);
    EXPECT_EQ(DifficultyCurve::calibrate(50, 100, {}, casual, precise).shots, std::nullopt);
}

TEST(DifficultyCurve, CheckFlagsOnlyLevelsPlainlyOffTheBand) {
    // Both tails include the count itself: 9 or more of 10 at 0.65 is 10 * 0.65^9 * 0.35 + 0.65^10
    // = 0.086.
    EXPECT_EQ(DifficultyCurve::binomialTailLow(3, 10, 0.8), 0.0008643583999999989);
    EXPECT_EQ(DifficultyCurve::binomialTailHigh(9, 10, 0.65), 0.08595443827724611);
    EXPECT_EQ(DifficultyCurve::binomialTailLow(30, 100, 0.35), 0.17301948786509574);
    EXPECT_EQ(DifficultyCurve::binomialTailHigh(70, 127, 0.5), 0.14345730360154912);
    struct Case {
        int number, wins, tries;
        CurveVerdict verdict;
    };
    const CurveVerdict low = CurveVerdict::TooHard, high = CurveVerdict::TooEasy,
                       ok = CurveVerdict::Inside;
    // A rate outside the band is not enough; the result must also be unlikely at the band's nearer
    // edge. For level 1, with the lower edge 0.8, 5 or fewer wins of 10 have a chance of 0.033 and
    // are flagged, while 6 or fewer have 0.121 and pass. For level 100, 0 of 5 has 0.65^5 = 0.116
    // and passes, but 0 of 10 has 0.013. No tries give no verdict against a level.
    for (const Case& c :
         {Case{1, 0, 10, low}, Case{1, 5, 10, low}, Case{1, 6, 10, ok}, Case{1, 5, 5, ok},
          Case{1, 3, 5, ok}, Case{1, 1, 5, low}, Case{100, 10, 10, high}, Case{100, 9, 10, ok},
          Case{100, 5, 10, ok}, Case{100, 0, 5, ok}, Case{100, 0, 10, low}, Case{50, 1, 1, ok},
          Case{50, 0, 0, ok}}) {
        EXPECT_EQ(DifficultyCurve::offCurve(c.number, 100, c.wins, c.tries), c.verdict)
            << c.number << ": " << c.wins << " of " << c.tries;
    }
}

TEST(DifficultyCurve, SummaryOfTheGamesTheEditorShows) {
    const std::vector<PlayedGame> games = {
        game(true, 12, 9000, 2), game(false, 20, 1500, 0), game(true, 9, 14000, 3),
        game(true, 15, 7000, 1), game(false, 20, 2500, 0), game(true, 11, 9500, 2),
        game(true, 18, 6000, 1), game(true, 10, 12000, 3), game(false, 20, 3000, 0),
        game(true, 14, 8000, 2),
    };
    // Shot figures come from the seven wins alone, or the losses would make the worst 20. Scores
    // and stars cover all ten games.
    const editor::GamesSummary summary = DifficultyCurve::summarize(games);
    EXPECT_EQ(summary.games, 10);
    EXPECT_EQ(summary.wins, 7);
    EXPECT_EQ(summary.shotsMedian, 12); // of 9 10 11 12 14 15 18
    EXPECT_EQ(summary.shotsWorst, 18);
    // Scores sorted: 1500 2500 3000 6000 7000 8000 9000 9500 12000 14000.
    EXPECT_EQ(summary.scoreLow, 2500);
    // With ten scores the median is the sixth, the upper of the middle two, and not their mean of
    // 7500. Low and high are the second from each end.
    EXPECT_EQ(summary.scoreMedian, 8000);
    EXPECT_EQ(summary.scoreHigh, 12000);
    // The index is the number of stars: three games with none, two with one, three with two and
    // two with three.
    EXPECT_EQ(summary.starsReached, (std::array<int, 4>{3, 2, 3, 2}));
    // An empty list has no middle or last element to pick, so the figures must come out as zero.
    const editor::GamesSummary none = DifficultyCurve::summarize({});
    EXPECT_EQ(none.wins, 0);
    EXPECT_EQ(none.shotsWorst, 0);
    EXPECT_EQ(none.scoreMedian, 0);
}

TEST(DifficultyCurve, AMeasurementReportsThePrecisePlayerAndSuggestsFromAllThree) {
    editor::MeasuredGames games;
    for (int score : {15000, 16000, 18000, 20000}) {
        games.precise.push_back({1, "won", 8, score, 3});
    }
    for (int score : {8000, 9000, 10000, 11000, 12000, 14000}) {
        games.casual.push_back({1, "won", 10, score, 2});
    }
    games.casual.push_back({7, "lost", 20, 3000, 0});
    for (const PlayedGame& need : twentyNeeds()) {
        // These records carry the outcome as text, so games that never reached the goal go in as
        // "unfinished" and must count as not won.
        games.needs.push_back({1, need.won ? "won" : "unfinished", need.shots, 0, 0});
    }
    editor::MeasureReport report;
    editor::summarizeMeasurement(games, 50, 100, report);
    EXPECT_EQ(report.precise.games, 4);
    EXPECT_EQ(report.precise.wins, 4);
    // The list holds the four precise games only, not the seven casual ones or the twenty that
    // measure the shots needed.
    EXPECT_EQ(report.gameList.size(), 4u);
    EXPECT_EQ(report.precise.shotsWorst, 8);
    EXPECT_EQ(report.precise.scoreMedian, 18000);
    EXPECT_EQ(report.precise.starsReached, (std::array<int, 4>{0, 0, 0, 4}));
    // The games are those given to calibrate(50, 100) above, so the suggestions must match its 14
    // shots and its three star limits.
    EXPECT_EQ(report.suggestedShots, 14);
    EXPECT_EQ(report.suggestedStars[0], 4000);
    EXPECT_EQ(report.suggestedStars[1], 9500);
    EXPECT_EQ(report.suggestedStars[2], 15500);
}

} // namespace
