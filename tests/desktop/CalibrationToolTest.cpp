// `bubble --calibrate`: answers in the order asked, null where the games cannot tell, and
// a request it cannot answer named by question and member instead of a guess.

#include "CalibrationTool.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace {

// Sends a request that has to succeed and parses the reply into a document that keeps its own copy
// of the text. The checks are EXPECT because ASSERT cannot be used in a function that returns a
// value; after a failure the caller still gets the document.
rapidjson::Document answered(const std::string& request) {
    std::string text, error;
    EXPECT_TRUE(desktop::answerCalibration(request, text, error)) << error;
    rapidjson::Document document;
    document.Parse(text.c_str());
    EXPECT_TRUE(document.IsObject()) << text;
    return document;
}

TEST(CalibrationTool, AnswersEachQuestionInOrder) {
    const std::string won = R"({"outcome": "won", "shots": 9, "score": 12000, "seed": 3})";
    const std::string lost = R"({"outcome": "lost", "shots": 20, "score": 900})";
    const rapidjson::Document answer = answered(
        R"([{"ask": "curve", "number": 37, "count": 100, "wins": 1, "tries": 10},
            {"ask": "curve", "number": 1, "count": 100},
            {"ask": "calibrate", "number": 50, "count": 100, "needs": [)" +
        won + "," + lost + R"(], "casual": null, "precise": []},
            {"ask": "shots_for", "rate": 0.5, "games": [)" +
        won + "," + lost + R"(]},
            {"ask": "win_share", "shots": 8, "games": [)" +
        won + R"(]}])");
    EXPECT_EQ(answer["constants"]["revive_shots"].GetInt(), 3);
    EXPECT_EQ(answer["constants"]["first_rate"].GetDouble(), 0.95);
    const auto& answers = answer["answers"];
    ASSERT_EQ(answers.Size(), 5u);
    // Doubles are compared exactly, so the reply has to print enough digits to give back the same
    // value. The upper edge of the band lies 0.15 above the target. One win in ten tries is 0.1,
    // far under the target, hence "low" below.
    EXPECT_EQ(answers[0]["target"].GetDouble(), 0.7863636363636364);
    EXPECT_EQ(answers[0]["band"][1].GetDouble(), 0.9363636363636364);
    EXPECT_STREQ(answers[0]["off_curve"].GetString(), "low");
    // This question gave neither "wins" nor "tries", so there is no measured rate to set against
    // the curve and the member is left out.
    EXPECT_FALSE(answers[1].HasMember("off_curve"));
    // Level 50 wants 73 % of the games won, two of two here: the measurement cannot tell.
    EXPECT_TRUE(answers[2]["shots"].IsNull());
    EXPECT_TRUE(answers[2]["stars"].IsNull());
    // Half of two games is one: the won game's 9 shots.
    EXPECT_EQ(answers[3]["shots"].GetInt(), 9);
    // The only game was won with its 9th shot, so a limit of 8 shots leaves 0 of 1 won.
    EXPECT_EQ(answers[4]["share"].GetDouble(), 0.0);
}

TEST(CalibrationTool, NamesWhatIsWrongWithARequest) {
    struct Case {
        std::string request;
        std::string says;
    };
    // Each "says" is a piece of the expected error, not all of it. Questions and games are counted
    // from 0, so the stray 7 in the third case is question 1. The question before it is sound, yet
    // the whole request is refused.
    const std::vector<Case> cases = {
        {"[{\"ask\": \"curve\"", "not JSON"},
        {R"({"ask": "curve"})", "not a list of questions"},
        {R"([{"ask": "curve", "number": 1, "count": 9}, 7])", "question 1: not an object"},
        {R"([{"ask": "guess"}])", "question 0: unknown \"ask\" \"guess\""},
        {R"([{"number": 1}])", "question 0: \"ask\" is missing"},
        {R"([{"ask": "curve", "number": "one", "count": 9}])", "\"number\" is missing"},
        {R"([{"ask": "curve", "number": 1, "count": 9, "wins": 1}])", "\"tries\" is missing"},
        {R"([{"ask": "curve", "number": 1, "count": 9, "wins": 1, "tries": 5000}])",
         "\"tries\" must be 0 to 1000"},
        {R"([{"ask": "shots_for", "rate": 0.5, "games": [{"outcome": "won"}]}])",
         "\"games\" game 0 needs \"outcome\", \"shots\" and \"score\""},
        {R"([{"ask": "stars_for", "number": 4, "casual": 3}])", "\"casual\" is not a list"},
    };
    for (const Case& c : cases) {
        std::string text, error;
        EXPECT_FALSE(desktop::answerCalibration(c.request, text, error)) << c.request;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.request << " said: " << error;
    }
}

} // namespace
