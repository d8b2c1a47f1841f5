// The casual player's row of a measurement: first tries against wins with the revive.

#include "editor/LevelMeasurer.h"

#include <gtest/gtest.h>

namespace {

TEST(MeasureReport, TheCasualRowTellsFirstTriesFromWinsWithTheRevive) {
    editor::MeasuredGames games;
    games.precise = {{1, "won", 12, 20000, 3}, {2, "won", 14, 18000, 2}};
    games.casual = {
        {1, "won", 15, 12000, 2, false}, // first try
        {2, "won", 22, 9000, 1, true},   // won with the extra shots
        {3, "lost", 25, 4000, 0, true},  // took them and lost
        {4, "won", 18, 10000, 2, false}, // first try
        {5, "unfinished", 9, 1000, 0, false},
    };
    editor::MeasureReport report;
    editor::summarizeMeasurement(games, 7, 100, report);
    const editor::CasualFigures& casual = report.casual;
    EXPECT_EQ(casual.summary.games, 5);
    EXPECT_EQ(casual.firstTryWins, 2);
    EXPECT_EQ(casual.summary.wins, 3);
    EXPECT_EQ(casual.summary.shotsMedian, 18); // of 15 18 22
    EXPECT_EQ(casual.summary.shotsWorst, 22);
    EXPECT_EQ(casual.summary.starsReached, (std::array<int, 4>{2, 1, 2, 0}));
    // The precise row stays the precise player's.
    EXPECT_EQ(report.precise.wins, 2);
    EXPECT_EQ(report.gameList.size(), 2u);

    // A new measurement starts the row afresh.
    games.casual.clear();
    editor::summarizeMeasurement(games, 7, 100, report);
    EXPECT_EQ(report.casual.firstTryWins, 0);
    EXPECT_EQ(report.casual.summary.games, 0);
}

} // namespace
