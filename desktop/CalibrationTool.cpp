/*
 * Turns a JSON list of calibration questions into one JSON reply, computing every figure through
 * DifficultyCurve. The request is parsed whole, the curve's constants are written first, then each
 * element is wrapped in a Question whose typed readers feed answer(), which writes the result
 * straight into the shared writer. Readers do not stop at a bad member: they note the problem,
 * return zero or an empty value and let answer() run on to its end, where the noted problem makes
 * it fail. One wrong question fails the whole request, and the half-written buffer is dropped.
 */
#include "CalibrationTool.h"

#include "editor/DifficultyCurve.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <vector>

namespace desktop {

namespace {

using editor::DifficultyCurve;
using editor::PlayedGame;
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Far more first tries than a proof plays; the binomial coefficients stay finite.
constexpr int kMostTries = 1000;

/// Reads the members of one question; the first problem found is kept with its place.
class Question {
public:
    // Keeps a reference to the value, so the parsed document must outlive the Question.
    Question(const rapidjson::Value& value, size_t index) : m_value(value), m_index(index) {}

    const std::string& problem() const { return m_problem; }

    std::string ask() {
        const auto member = m_value.FindMember("ask");
        if (member == m_value.MemberEnd() || !member->value.IsString()) {
            fail("\"ask\" is missing or not a text");
            return "";
        }
        return member->value.GetString();
    }

    bool has(const char* key) const { return m_value.HasMember(key); }

    // Stricter than number(): 3.0 is refused because the parser holds it as a double, and so is a
    // whole number that does not fit an int. The 0 returned on failure only lets the caller go on;
    // the noted problem voids the answer.
    int whole(const char* key) {
        const auto member = m_value.FindMember(key);
        if (member == m_value.MemberEnd() || !member->value.IsInt()) {
            fail(std::string("\"") + key + "\" is missing or not a whole number");
            return 0;
        }
        return member->value.GetInt();
    }

    // Accepts whole numbers too, so a rate may be sent as 1 as well as 0.5.
    double number(const char* key) {
        const auto member = m_value.FindMember(key);
        if (member == m_value.MemberEnd() || !member->value.IsNumber()) {
            fail(std::string("\"") + key + "\" is missing or not a number");
            return 0.0;
        }
        return member->value.GetDouble();
    }

    /// The games of a list member; an absent or null list is no games.
    std::vector<PlayedGame> games(const char* key) {
        std::vector<PlayedGame> out;
        const auto member = m_value.FindMember(key);
        if (member == m_value.MemberEnd() || member->value.IsNull()) {
            return out;
        }
        if (!member->value.IsArray()) {
            fail(std::string("\"") + key + "\" is not a list of games");
            return out;
        }
        size_t at = 0;
        for (const auto& game : member->value.GetArray()) {
            // Games are counted from 0, so a fault in the third casual game is reported as
            // "casual" game 2. The place is built before the checks because both messages below
            // begin with it.
            const std::string place = std::string("\"") + key + "\" game " + std::to_string(at++);
            if (!game.IsObject()) {
                fail(place + " is not an object");
                // The games read so far go back to the caller, but the noted problem keeps their
                // result from being sent.
                return out;
            }
            const auto outcome = game.FindMember("outcome");
            const auto shots = game.FindMember("shots");
            const auto score = game.FindMember("score");
            const auto stars = game.FindMember("stars");
            if (outcome == game.MemberEnd() || !outcome->value.IsString() ||
                shots == game.MemberEnd() || !shots->value.IsInt() || score == game.MemberEnd() ||
                !score->value.IsInt()) {
                fail(place + " needs \"outcome\", \"shots\" and \"score\"");
                return out;
            }
            PlayedGame played;
            // Just the exact text "won" counts as a win; "lost", "unfinished" and other words are
            // all taken as not won, without an error.
            played.won = std::string(outcome->value.GetString()) == "won";
            played.shots = shots->value.GetInt();
            played.score = score->value.GetInt();
            // Stars are optional, unlike the three members above: absent or not a whole number
            // reads as 0.
            played.stars =
                stars != game.MemberEnd() && stars->value.IsInt() ? stars->value.GetInt() : 0;
            out.push_back(played);
        }
        return out;
    }

    // Later problems are ignored, since they may merely follow from the zero or empty value
    // returned for the first one. The index counts from 0, so the second question's message starts
    // with "question 1: ".
    void fail(const std::string& text) {
        if (m_problem.empty()) {
            m_problem = "question " + std::to_string(m_index) + ": " + text;
        }
    }

private:
    const rapidjson::Value& m_value;
    size_t m_index;
    std::string m_problem;
};

// The key is written even without a value, so a reader of the reply finds "shots" in either case
// and tests it for null.
void writeShots(Writer& writer, const std::optional<int>& shots) {
    writer.Key("shots");
    if (shots) {
        writer.Int(*shots);
    } else {
        writer.Null();
    }
}

// The three scores form one array in the order star1, star2, star3; without scores the whole
// member is null, not an array of nulls.
void writeStars(Writer& writer, const std::optional<editor::StarScores>& stars) {
    writer.Key("stars");
    if (!stars) {
        writer.Null();
        return;
    }
    writer.StartArray();
    writer.Int(stars->star1);
    writer.Int(stars->star2);
    writer.Int(stars->star3);
    writer.EndArray();
}

/// Writes the answer to one question; false when the question is wrong.
bool answer(Question& question, Writer& writer) {
    const std::string ask = question.ask();
    // The object is opened before the members are checked. That is harmless on failure, because
    // answerCalibration() discards the buffer then.
    writer.StartObject();
    if (ask == "curve") {
        const int number = question.whole("number");
        const int count = question.whole("count");
        const editor::RateBand band = DifficultyCurve::band(number, count);
        writer.Key("target");
        writer.Double(DifficultyCurve::targetRate(number, count));
        writer.Key("band");
        writer.StartArray();
        writer.Double(band.low);
        writer.Double(band.high);
        writer.EndArray();
        // One of the two is enough to ask for the verdict, and then both are required: "wins"
        // without "tries" is reported as a missing "tries", not passed over.
        if (question.has("wins") || question.has("tries")) {
            const int wins = question.whole("wins");
            const int tries = question.whole("tries");
            if (tries < 0 || tries > kMostTries) {
                question.fail("\"tries\" must be 0 to " + std::to_string(kMostTries));
            }
            writer.Key("off_curve");
            switch (DifficultyCurve::offCurve(number, count, wins, tries)) {
            // The words describe the win rate, not the difficulty: a level that is too hard is won
            // too rarely, hence "low". Null means the rate gives no reason to call the level off
            // the curve.
            case editor::CurveVerdict::TooHard:
                writer.String("low");
                break;
            case editor::CurveVerdict::TooEasy:
                writer.String("high");
                break;
            case editor::CurveVerdict::Inside:
                writer.Null();
                break;
            }
        }
    } else if (ask == "calibrate") {
        const editor::Calibration calibration = DifficultyCurve::calibrate(
            question.whole("number"), question.whole("count"), question.games("needs"),
            question.games("casual"), question.games("precise"));
        writeShots(writer, calibration.shots);
        writeStars(writer, calibration.stars);
    } else if (ask == "shots_for") {
        // Read in a statement of its own, so a bad rate is noted before any problem in the list of
        // games.
        const double rate = question.number("rate");
        writeShots(writer, DifficultyCurve::shotsFor(rate, question.games("games")));
    } else if (ask == "win_share") {
        const int shots = question.whole("shots");
        writer.Key("share");
        writer.Double(DifficultyCurve::winShare(shots, question.games("games")));
    } else if (ask == "stars_for") {
        const int number = question.whole("number");
        writeStars(writer, DifficultyCurve::starsFor(number, question.games("casual"),
                                                     question.games("precise")));
    } else if (question.problem().empty()) {
        question.fail("unknown \"ask\" \"" + ask + "\"");
    }
    writer.EndObject();
    return question.problem().empty();
}

// Sent with each reply, whatever was asked, so an empty list of questions is a way to fetch the
// constants alone.
void writeConstants(Writer& writer) {
    writer.Key("constants");
    writer.StartObject();
    writer.Key("first_rate");
    writer.Double(DifficultyCurve::kFirstRate);
    writer.Key("last_rate");
    writer.Double(DifficultyCurve::kLastRate);
    writer.Key("band");
    writer.Double(DifficultyCurve::kBand);
    writer.Key("far_off");
    writer.Double(DifficultyCurve::kFarOff);
    writer.Key("most_shots");
    writer.Int(DifficultyCurve::kMostShots);
    writer.Key("fewest_shots");
    writer.Int(DifficultyCurve::kFewestShots);
    writer.Key("teaching_levels");
    writer.Int(DifficultyCurve::kTeachingLevels);
    writer.Key("revive_shots");
    writer.Int(DifficultyCurve::reviveShots());
    writer.EndObject();
}

} // namespace

bool answerCalibration(const std::string& request, std::string& answerText, std::string& error) {
    rapidjson::Document document;
    // Full precision: a rate must reach the calibration with the bits it was sent with.
    document.Parse<rapidjson::kParseFullPrecisionFlag>(request.c_str(), request.size());
    if (document.HasParseError()) {
        error = std::string("the request is not JSON: ") +
                rapidjson::GetParseError_En(document.GetParseError()) + " at byte " +
                std::to_string(document.GetErrorOffset());
        return false;
    }
    if (!document.IsArray()) {
        error = "the request is not a list of questions";
        return false;
    }
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writeConstants(writer);
    writer.Key("answers");
    writer.StartArray();
    // Counts questions from 0 for the messages; it goes up only once an element is known to be an
    // object, so the message above names the failing element itself.
    size_t index = 0;
    for (const auto& value : document.GetArray()) {
        if (!value.IsObject()) {
            error = "question " + std::to_string(index) + ": not an object";
            return false;
        }
        Question question(value, index++);
        if (!answer(question, writer)) {
            error = question.problem();
            return false;
        }
    }
    writer.EndArray();
    writer.EndObject();
    // The caller's text is set here alone, so after a failure it still holds what it held before
    // the call.
    answerText.assign(buffer.GetString(), buffer.GetSize());
    return true;
}

int runCalibration() {
    // Reads up to the end of input, so the caller must close its end before an answer comes. The
    // extra parentheses keep this from being parsed as a function declaration.
    const std::string request((std::istreambuf_iterator<char>(std::cin)),
                              std::istreambuf_iterator<char>());
    std::string answerText, error;
    if (!answerCalibration(request, answerText, error)) {
        std::fprintf(stderr, "bubble --calibrate: %s\n", error.c_str());
        return 2;
    }
    // Nothing reaches stdout before the whole request has succeeded, so a tool never has to deal
    // with half a reply.
    std::fwrite(answerText.data(), 1, answerText.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return 0;
}

} // namespace desktop
