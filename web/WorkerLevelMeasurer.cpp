/*
 * Has a level played many times by the page's pool of workers and turns the outcomes into one
 * report of how hard it is. Starting a run hands the pool a JSON list of three games per seed and
 * returns at once; the caller then has to poll, and the poll that sees the last game done also
 * gathers the results. Only a job's index ties an answer to its player and seed, so the code that
 * numbers the jobs and the code that sorts the answers must keep the same order. The stored report
 * outlives the run, until the next start clears it.
 */
#include "WorkerLevelMeasurer.h"

#include "EditorStateDump.h"

#include "core/Log.h"

#include <emscripten.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace web {

namespace {

// The page's pool (web/shell.html). Each answers 0 / null when the page has none.
EM_JS(int, pool_start, (const char* jobs),
      { return Module.bubbleMeasure ? Module.bubbleMeasure.start(UTF8ToString(jobs)) : 0; });
EM_JS(int, pool_done, (), { return Module.bubbleMeasure ? Module.bubbleMeasure.done() : 0; });
EM_JS(char*, pool_results, (), {
    var text = Module.bubbleMeasure ? Module.bubbleMeasure.results() : '[]';
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(void, pool_cancel, (), {
    if (Module.bubbleMeasure) {
        Module.bubbleMeasure.cancel();
    }
});
EM_JS(void, pool_report, (const char* report), {
    if (Module.bubbleMeasure) {
        Module.bubbleMeasure.report = JSON.parse(UTF8ToString(report));
    }
});

// The writer escapes control characters, so the text holds no zero byte and the plain C string is
// complete. Returning a std::string copies it before the buffer goes away.
std::string compact(const rapidjson::Value& value) {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    value.Accept(writer);
    return text.GetString();
}

} // namespace

// Yields an empty string, which start takes as a refusal, when the level does not parse or is not
// an object.
std::string WorkerLevelMeasurer::jobsJson(const std::string& levelText, int number, int seeds) {
    rapidjson::Document own;
    own.Parse(levelText.c_str());
    if (own.HasParseError() || !own.IsObject()) {
        return "";
    }
    rapidjson::Document plenty;
    // A deep copy, so changing the shots below leaves the level's own text as it was.
    plenty.CopyFrom(own, plenty.GetAllocator());
    const auto shots = plenty.FindMember("BallNumber");
    if (shots != plenty.MemberEnd()) {
        shots->value.SetInt(editor::kPlentyOfShots);
    } else {
        plenty.AddMember("BallNumber", editor::kPlentyOfShots, plenty.GetAllocator());
    }
    const std::string ownText = compact(own);
    const std::string plentyText = compact(plenty);
    // Points into ownText and plentyText, which must therefore outlive the loop below.
    struct Set {
        const std::string* level;
        const char* script;
    };
    // The order of scripts/measure-level: precise, casual, casual with plenty.
    const Set sets[] = {
        {&ownText, ""}, {&ownText, editor::kCasualScript}, {&plentyText, editor::kCasualScript}};
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    writer.StartArray();
    int index = 0;
    for (const Set& set : sets) {
        for (int seed = 1; seed <= seeds; ++seed) {
            writer.StartObject();
            writer.Key("index");
            // Indexes run through one set's seeds before the next set: with 20 seeds, set 2 and
            // seed 6 get 2 * 20 + 5 = 45.
            writer.Int(index++);
            writer.Key("number");
            writer.Int(number);
            writer.Key("seed");
            writer.Int(seed);
            writer.Key("level");
            // The level travels as a quoted string inside the job, not as a nested object.
            writer.String(set.level->c_str(), static_cast<rapidjson::SizeType>(set.level->size()));
            writer.Key("script");
            writer.String(set.script);
            writer.EndObject();
        }
    }
    writer.EndArray();
    return text.GetString();
}

bool WorkerLevelMeasurer::start(const std::string& levelText, int number, int seeds) {
    cancel();
    // Comes after cancel, so the "stopped" it may have left does not show up in the new run.
    m_state = editor::MeasureReport();
    const std::string jobs = jobsJson(levelText, number, seeds);
    if (jobs.empty()) {
        m_state.error = "the level is no JSON object";
        return false;
    }
    if (!pool_start(jobs.c_str())) {
        m_state.error = "this browser cannot run the bot in the background (no Web Workers)";
        engine::log("editor: %s", m_state.error.c_str());
        return false;
    }
    // Kept for finish, which needs the same seed count to decode the indexes.
    m_seeds = seeds;
    m_number = number;
    m_state.running = true;
    m_state.gamesTotal = 3 * seeds;
    engine::log("editor: measuring level %d with %d seeds in Web Workers", number, seeds);
    return true;
}

void WorkerLevelMeasurer::poll(editor::MeasureReport& report) {
    if (m_state.running) {
        m_state.gamesDone = pool_done();
        if (m_state.gamesDone >= m_state.gamesTotal) {
            // Clears running, so the results are gathered once; the caller gets the final report
            // from this same call.
            finish();
        }
    }
    report = m_state;
}

void WorkerLevelMeasurer::finish() {
    m_state.running = false;
    char* text = pool_results();
    rapidjson::Document results;
    results.Parse(text);
    // Frees what pool_results allocated. Parse has copied the strings it keeps, so the document
    // does not need this text any more.
    std::free(text);
    if (results.HasParseError() || !results.IsArray()) {
        m_state.error = "the games' results could not be read";
        // Neither running nor finished is set from here on, so later polls just repeat the error.
        return;
    }
    // Three lists of seeds 1..S, in the order the jobs were made; a game that did not
    // end is left out, as scripts/measure-level leaves it out.
    editor::MeasuredGames games;
    std::vector<editor::MeasuredGame>* lists[3] = {&games.precise, &games.casual, &games.needs};
    int failed = 0;
    std::string firstError;
    for (const auto& answer : results.GetArray()) {
        if (!answer.IsObject()) {
            continue;
        }
        const int index = desktop::intMemberOf(answer, "index");
        const auto game = answer.FindMember("game");
        if (game == answer.MemberEnd() || !game->value.IsObject()) {
            ++failed;
            const auto error = answer.FindMember("error");
            if (firstError.empty() && error != answer.MemberEnd() && error->value.IsString()) {
                firstError = error->value.GetString();
            }
            continue;
        }
        editor::MeasuredGame measured = desktop::readMeasuredGame(game->value);
        measured.seed = index % m_seeds + 1; // the job's seed, whatever the worker says
        // The range check has to come before the division picks a list: with 20 seeds, index 45
        // gives list 2 (needs) and seed 6.
        if (index >= 0 && index < 3 * m_seeds) {
            lists[index / m_seeds]->push_back(measured);
        }
    }
    for (auto* list : lists) { // the workers answer as they end; the report lists by seed
        std::stable_sort(list->begin(), list->end(),
                         [](const editor::MeasuredGame& a, const editor::MeasuredGame& b) {
                             return a.seed < b.seed;
                         });
    }
    if (failed > 0) {
        engine::log("editor: %d of %d games did not end: %s", failed, m_state.gamesTotal,
                    firstError.c_str());
    }
    m_state.finished = true;
    m_state.plan = "bot win";
    // The larger of the two keeps the count from falling below the level's own number: level 12
    // with 10 shipped passes 12.
    editor::summarizeMeasurement(games, m_number, std::max(m_number, editor::shippedLevelCount()),
                                 m_state);
    rapidjson::StringBuffer shown;
    desktop::JsonWriter writer(shown);
    desktop::writeMeasureReport(writer, m_state);
    pool_report(shown.GetString());
    engine::log("editor: how hard: the precise player won %d of %d, the casual player %d of %d "
                "first try",
                m_state.precise.wins, m_state.precise.games, m_state.casual.firstTryWins,
                m_state.casual.summary.games);
}

// Does nothing unless a run is going, so a finished report or an earlier error stays as it is.
void WorkerLevelMeasurer::cancel() {
    if (m_state.running) {
        pool_cancel();
        m_state.running = false;
        m_state.error = "stopped";
    }
}

} // namespace web
