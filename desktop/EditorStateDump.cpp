/*
 * Writes the level editor's state and its bot measurements as JSON, and reads single measured
 * games back from JSON. The editor section finds the editor layer in the running scene, writes the
 * session's fields and passes the layer's measurement to writeMeasureReport. That function is
 * public so that another caller can produce the same form, and it shares its player figures
 * between the precise and the casual players through writeWinsAndAfter. The readers go the other
 * way and accept incomplete objects, falling back to defaults.
 */
#include "EditorStateDump.h"

#include "editor/LevelEditorLayer.h"

#include "core/Director.h"
#include "core/Scene.h"

namespace desktop {

namespace {

void writeCounts(JsonWriter& writer, const std::vector<int>& counts) {
    writer.StartArray();
    for (int count : counts) {
        writer.Int(count);
    }
    writer.EndArray();
}

/// A player's wins, shots, scores and stars (its games and first tries go before).
void writeWinsAndAfter(JsonWriter& writer, const editor::GamesSummary& games) {
    writer.Key("wins");
    writer.Int(games.wins);
    writer.Key("shots_median");
    writer.Int(games.shotsMedian);
    writer.Key("shots_worst");
    writer.Int(games.shotsWorst);
    writer.Key("score_percentiles");
    // The order is part of the format: low, median, high, with no keys to tell them apart.
    writeCounts(writer, {games.scoreLow, games.scoreMedian, games.scoreHigh});
    writer.Key("stars");
    writeCounts(writer, {games.starsReached.begin(), games.starsReached.end()});
}

// Mirrors the precise player's figures but puts first_try_wins between games and wins, which is
// why the shared helper starts only at wins.
void writeCasual(JsonWriter& writer, const editor::CasualFigures& casual) {
    writer.StartObject();
    writer.Key("games");
    writer.Int(casual.summary.games);
    writer.Key("first_try_wins");
    writer.Int(casual.firstTryWins);
    writeWinsAndAfter(writer, casual.summary);
    writer.EndObject();
}

} // namespace

// The precise player's figures sit directly in the report object, while the casual player's are
// nested under "casual" with the same key names. Progress and error come first and are written
// whether or not a measurement has run.
void writeMeasureReport(JsonWriter& writer, const editor::MeasureReport& report) {
    writer.StartObject();
    writer.Key("running");
    writer.Bool(report.running);
    writer.Key("finished");
    writer.Bool(report.finished);
    writer.Key("error");
    StateDump::writeText(writer, report.error);
    writer.Key("games_done");
    writer.Int(report.gamesDone);
    writer.Key("games_total");
    writer.Int(report.gamesTotal);
    writer.Key("games");
    writer.Int(report.precise.games);
    writeWinsAndAfter(writer, report.precise);
    writer.Key("casual");
    writeCasual(writer, report.casual);
    writer.Key("suggested_shots");
    writer.Int(report.suggestedShots);
    writer.Key("suggested_stars");
    writer.StartArray();
    for (int value : report.suggestedStars) {
        writer.Int(value);
    }
    writer.EndArray();
    writer.Key("game_list");
    writer.StartArray();
    // One object per game, in the order the report holds them. The revived flag that
    // readMeasuredGame can read is not among the members written.
    for (const editor::MeasuredGame& game : report.gameList) {
        writer.StartObject();
        writer.Key("seed");
        writer.Int(game.seed);
        writer.Key("outcome");
        StateDump::writeText(writer, game.outcome);
        writer.Key("shots");
        writer.Int(game.shots);
        writer.Key("score");
        writer.Int(game.score);
        writer.Key("stars");
        writer.Int(game.stars);
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
}

namespace {

// The layer is looked up on each dump because the running scene may have changed since the last
// one.
void writeEditor(JsonWriter& writer) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    auto* layer =
        scene
            ? dynamic_cast<editor::LevelEditorLayer*>(scene->getChildByTag(editor::kEditorLayerTag))
            : nullptr;
    // Null covers three cases: no running scene, no child with the editor's tag, and a child with
    // that tag of another type.
    if (!layer) {
        writer.Null();
        return;
    }
    const editor::EditorSession& session = layer->session();
    writer.StartObject();
    writer.Key("level");
    writer.Int(session.number());
    writer.Key("file");
    StateDump::writeText(writer, session.levelPath());
    writer.Key("tool");
    writer.Int(session.toolIndex);
    writer.Key("panel");
    writer.Int(session.panel);
    writer.Key("scroll");
    StateDump::writeNumber(writer, session.scroll);
    writer.Key("rows");
    writer.Int(session.level().rowCount());
    writer.Key("changed");
    writer.Bool(session.changedSinceSave());
    writer.Key("status");
    StateDump::writeText(writer, session.status);
    writer.Key("problems");
    writer.StartArray();
    for (const editor::LevelProblem& problem : session.problems()) {
        writer.StartObject();
        writer.Key("row");
        writer.Int(problem.row);
        writer.Key("col");
        writer.Int(problem.col);
        writer.Key("text");
        StateDump::writeText(writer, problem.text);
        writer.EndObject();
    }
    writer.EndArray();
    writer.Key("measure");
    writeMeasureReport(writer, layer->measureReport());
    writer.EndObject();
}

} // namespace

void addEditorStateSection(StateDump& dump) {
    dump.addSection("editor", writeEditor);
}

// The value must be a JSON object, since FindMember requires one. A text "5", a fraction such as
// 5.0 or a number beyond int's range all fail IsInt and read as 0, so a caller cannot tell them
// from a real 0.
int intMemberOf(const rapidjson::Value& object, const char* key) {
    const auto member = object.FindMember(key);
    return member != object.MemberEnd() && member->value.IsInt() ? member->value.GetInt() : 0;
}

editor::MeasuredGame readMeasuredGame(const rapidjson::Value& game) {
    editor::MeasuredGame played;
    played.seed = intMemberOf(game, "seed");
    const auto outcome = game.FindMember("outcome");
    // A missing or non-text outcome leaves the default that MeasuredGame gives the field.
    if (outcome != game.MemberEnd() && outcome->value.IsString()) {
        played.outcome = outcome->value.GetString();
    }
    played.shots = intMemberOf(game, "shots");
    played.score = intMemberOf(game, "score");
    played.stars = intMemberOf(game, "stars");
    const auto revived = game.FindMember("revived");
    // The order of the tests matters: the member must exist before its type is checked, and
    // GetBool is valid only on a boolean. Anything else counts as not revived.
    played.revived =
        revived != game.MemberEnd() && revived->value.IsBool() && revived->value.GetBool();
    return played;
}

} // namespace desktop
