#include "editor/LevelMeasurer.h"

#include <algorithm>

namespace editor {

namespace {

LevelMeasurer* s_measurer = nullptr;

int nearestRank(std::vector<int> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const size_t last = values.size() - 1;
    return values[std::min(last, static_cast<size_t>(share * static_cast<double>(last) + 0.5))];
}

/// Median (the upper middle) and worst of the shots the won games used.
void winShots(const std::vector<MeasuredGame>& games, int& median, int& worst) {
    std::vector<int> used;
    for (const MeasuredGame& game : games) {
        if (game.outcome == "won") {
            used.push_back(game.shots);
        }
    }
    std::sort(used.begin(), used.end());
    median = used.empty() ? 0 : used[used.size() / 2];
    worst = used.empty() ? 0 : used.back();
}

std::vector<int> starCounts(const std::vector<MeasuredGame>& games) {
    std::vector<int> counts(4, 0);
    for (const MeasuredGame& game : games) {
        if (game.stars >= 0 && game.stars < 4) {
            ++counts[static_cast<size_t>(game.stars)];
        }
    }
    return counts;
}

} // namespace

void summarizeGames(MeasureReport& report, std::vector<MeasuredGame> precise,
                    std::vector<MeasuredGame> casual, std::vector<MeasuredGame> plenty) {
    report.games = static_cast<int>(precise.size());
    report.wins = static_cast<int>(std::count_if(
        precise.begin(), precise.end(), [](const MeasuredGame& g) { return g.outcome == "won"; }));
    winShots(precise, report.shotsMedian, report.shotsWorst);
    std::vector<int> scores;
    for (const MeasuredGame& game : precise) {
        scores.push_back(game.score);
    }
    report.scoreLow = nearestRank(scores, 0.1);
    report.scoreMedian = nearestRank(scores, 0.5);
    report.scoreHigh = nearestRank(scores, 0.9);
    report.starsReached = starCounts(precise);

    CasualFigures& figures = report.casual;
    figures = CasualFigures();
    figures.games = static_cast<int>(casual.size());
    for (const MeasuredGame& game : casual) {
        if (game.outcome == "won") {
            ++figures.wins;
            figures.firstTryWins += game.revived ? 0 : 1;
        }
    }
    winShots(casual, figures.shotsMedian, figures.shotsWorst);
    std::vector<int> casualScores;
    for (const MeasuredGame& game : casual) {
        casualScores.push_back(game.score);
    }
    figures.scoreLow = nearestRank(casualScores, 0.1);
    figures.scoreMedian = nearestRank(casualScores, 0.5);
    figures.scoreHigh = nearestRank(casualScores, 0.9);
    figures.starsReached = starCounts(casual);

    report.gameList = std::move(precise);
    report.casualList = std::move(casual);
    report.plentyList = std::move(plenty);
}

LevelMeasurer* levelMeasurer() {
    return s_measurer;
}

void setLevelMeasurer(LevelMeasurer* measurer) {
    s_measurer = measurer;
}

} // namespace editor
