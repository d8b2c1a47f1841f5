/*
 * Turns the bot's raw games into the figures of the measurement report, counts the shipped levels
 * and holds the host's registered measurer. Each set of games is first reduced to the curve's own
 * game type, and the summaries and the calibration both work on those lists. The measurer is a
 * borrowed pointer that is never deleted here.
 */
#include "editor/LevelMeasurer.h"

#include "editor/DifficultyCurve.h"
#include "editor/EditorPlay.h"

#include "platform/FileUtils.h"

namespace editor {

namespace {

LevelMeasurer* s_measurer = nullptr;

std::vector<PlayedGame> played(const std::vector<MeasuredGame>& games) {
    std::vector<PlayedGame> out;
    for (const MeasuredGame& game : games) {
        out.push_back({game.outcome == "won", game.shots, game.score, game.stars});
    }
    return out;
}

} // namespace

void summarizeMeasurement(const MeasuredGames& games, int number, int count,
                          MeasureReport& report) {
    const std::vector<PlayedGame> precise = played(games.precise);
    report.precise = DifficultyCurve::summarize(precise);
    report.gameList = games.precise;
    const std::vector<PlayedGame> casual = played(games.casual);
    report.casual.summary = DifficultyCurve::summarize(casual);
    report.casual.firstTryWins = 0;
    for (const MeasuredGame& game : games.casual) {
        // The condition covers both tests, so a game won after a revive adds 0 here though the
        // summary above still receives it.
        report.casual.firstTryWins += game.outcome == "won" && !game.revived ? 1 : 0;
    }
    const Calibration suggestion =
        DifficultyCurve::calibrate(number, count, played(games.needs), casual, precise);
    // Without a suggestion this writes 0, which also replaces a figure left by an earlier
    // measurement.
    report.suggestedShots = suggestion.shots.value_or(0);
    const StarScores stars = suggestion.stars.value_or(StarScores{});
    report.suggestedStars[0] = stars.star1;
    report.suggestedStars[1] = stars.star2;
    report.suggestedStars[2] = stars.star3;
}

int shippedLevelCount() {
    const engine::FileUtils* files = engine::FileUtils::getInstance();
    int count = 0;
    // With levels 1, 2 and 4 present, the check for 3 fails and the result is 2.
    while (files->isFileExist(levelAssetPath(count + 1))) {
        ++count;
    }
    return count;
}

LevelMeasurer* levelMeasurer() {
    return s_measurer;
}

void setLevelMeasurer(LevelMeasurer* measurer) {
    s_measurer = measurer;
}

} // namespace editor
