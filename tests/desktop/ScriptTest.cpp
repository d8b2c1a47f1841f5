// Parsing script lines and running them against a session.

#include "BotPlayer.h"
#include "ScriptCommand.h"
#include "ScriptRunner.h"
#include "ScriptSession.h"
#include "TextValues.h"

#include "core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <variant>

namespace {

using desktop::ScriptCommand;
using Kind = desktop::ScriptCommand::Kind;
using Result = desktop::ScriptCommand::ParseResult;

// Covers the way from script text to actions: ScriptCommand::parse turns one line into a command,
// ScriptRunner loads a whole script and runs it, and a ScriptSession carries out what it asks. A
// fake session writes each request down as text, so order and arguments can be compared without a
// game. BotPlayer is driven through the same interface, with prepared JSON as its view of the
// game. Loading must succeed before a script is run.
TEST(ScriptCommandTest, ParsesEveryCommand) {
    struct Case {
        const char* line;
        Kind kind;
        float x, y;
        int id;
        const char* text; // path, key or value, whichever the command has
    };
    // A touch without an id gets id 0. For a string setting the outer spaces go but the inner ones
    // stay, so "  two  words " becomes "two  words", and the value may be missing altogether.
    const Case cases[] = {
        {"wait 1.5", Kind::Wait, 0, 0, 0, ""},
        {"frames 12", Kind::Frames, 0, 0, 0, ""},
        {"down 10 20", Kind::Down, 10, 20, 0, ""},
        {"move 10.5 -3 2", Kind::Move, 10.5f, -3, 2, ""},
        {"  up 7 8 1  ", Kind::Up, 7, 8, 1, ""},
        {"tap 360 640", Kind::Tap, 360, 640, 0, ""},
        {"back", Kind::Back, 0, 0, 0, ""},
        {"menu", Kind::Menu, 0, 0, 0, ""},
        {"screenshot out/a.png", Kind::Screenshot, 0, 0, 0, "out/a.png"},
        {"dump out/a.json", Kind::Dump, 0, 0, 0, "out/a.json"},
        {"set USER_NAME string  two  words ", Kind::Set, 0, 0, 0, "two  words"},
        {"set EMPTY string", Kind::Set, 0, 0, 0, ""},
        {"set USER_GOLD int -5", Kind::Set, 0, 0, 0, "-5"},
        {"platform video-ready true", Kind::Platform, 0, 0, 0, "true"},
        {"pay fizzarc.volley.burst.coins2", Kind::Pay, 0, 0, 0, "fizzarc.volley.burst.coins2"},
        {"reward -3", Kind::Reward, 0, 0, 0, ""},
        {"background", Kind::Background, 0, 0, 0, ""},
        {"foreground", Kind::Foreground, 0, 0, 0, ""},
        {"bot revive", Kind::Bot, 0, 0, 0, "revive"},
    };
    for (const Case& c : cases) {
        ScriptCommand command;
        std::string error;
        ASSERT_EQ(ScriptCommand::parse(c.line, 4, command, error), Result::Command)
            << c.line << error;
        EXPECT_EQ(command.kind, c.kind) << c.line;
        EXPECT_EQ(command.line, 4);
        EXPECT_FLOAT_EQ(command.x, c.x) << c.line;
        EXPECT_FLOAT_EQ(command.y, c.y) << c.line;
        EXPECT_EQ(command.touchId, c.id) << c.line;
        // The text ends up in a different field depending on the command: files use path, pay and
        // bot use key, and the others here are compared through value, which stays empty when
        // unused.
        std::string text = c.kind == Kind::Screenshot || c.kind == Kind::Dump ? command.path
                           : c.kind == Kind::Pay || c.kind == Kind::Bot       ? command.key
                                                                              : command.value;
        EXPECT_EQ(text, c.text) << c.line;
    }
    ScriptCommand command;
    std::string error;
    ASSERT_EQ(ScriptCommand::parse("reward -3", 1, command, error), Result::Command);
    EXPECT_EQ(command.count, -3);
    ASSERT_EQ(ScriptCommand::parse("wait 0.25", 1, command, error), Result::Command);
    EXPECT_DOUBLE_EQ(command.seconds, 0.25);
    // Blank is a result of its own, apart from Command and Error, so empty lines and notes do not
    // count as mistakes.
    EXPECT_EQ(ScriptCommand::parse("   ", 1, command, error), Result::Blank);
    EXPECT_EQ(ScriptCommand::parse("# a note", 1, command, error), Result::Blank);
}

TEST(ScriptCommandTest, ReadsEveryFiniteNumberThatFitsItsType) {
    struct Case {
        const char* line;
        double value; // x of a touch, or the seconds of a wait
    };
    // These values are subnormal: 1e-40 is below the smallest normal float, about 1.18e-38, and
    // 4.9e-324 is the smallest double above zero. Conversion functions may report such results as
    // out of range, and a reader that took this for failure would refuse valid numbers.
    for (const Case& c : {Case{"down 1e-40 2", 1e-40f}, Case{"wait 4.9e-324", 4.9e-324},
                          Case{"wait 2.2e-308", 2.2e-308}}) {
        ScriptCommand command;
        std::string error;
        ASSERT_EQ(ScriptCommand::parse(c.line, 1, command, error), Result::Command)
            << c.line << ": " << error;
        // A float widens to double without change, so x can be compared exactly with the value of
        // 1e-40f.
        EXPECT_EQ(command.kind == ScriptCommand::Kind::Wait ? command.seconds : command.x, c.value)
            << c.line;
    }
    desktop::SettingValue value;
    EXPECT_TRUE(desktop::readSettingValue("double", "4.9e-324", value));
    EXPECT_EQ(std::get<double>(value), 4.9e-324);
}

TEST(ScriptCommandTest, RefusalsNameTheRangeOrTheType) {
    struct Case {
        // A std::string, not a char pointer, because two lines contain a NUL. Their explicit
        // lengths, 11 and 13, count the NUL and the text behind it; without them the first would
        // end as the valid line "wait 1".
        std::string line;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"wait 90000", "(0 to 86400)"},
        {"frames 100000001", "(0 to 100000000)"},
        {"reward 99999999999", "-2147483648 to 2147483647"},
        {"set K blob x", "unknown type \"blob\" (types: bool, int, float, double, string)"},
        {"set K int x", "\"x\" is not an int"},
        {"set K bool x", "\"x\" is not a bool"},
        {"bot draw", "unknown plan \"draw\" (win, lose or revive)"},
        {"bot", "expected \"bot win|lose|revive|casual\""},
        {"bot win now", "expected \"bot win|lose|revive|casual\""},
        {std::string("wait 1\0junk", 11), "holds a NUL byte"},
        {std::string("dump a.json\0b", 13), "holds a NUL byte"},
    };
    for (const Case& c : cases) {
        ScriptCommand command;
        std::string error;
        EXPECT_EQ(ScriptCommand::parse(c.line, 4, command, error), Result::Error) << c.line;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " -> " << error;
    }
}

TEST(ScriptCommandTest, TextGivesBackTheSameCommand) {
    // A replay writes inputs with toText and reads them with parse: every
    // float must come back bit for bit, or a replayed aim lands elsewhere.
    const char* lines[] = {
        "down 0.1 123.456789 3",
        "move -7.00000048 1e-07 0",
        "up 359.999969 640.000061 9",
        "back",
        "menu",
        "set USER_GOLD int 120",
        "set NAME string two  words",
        "platform video-ready false",
        "pay fizzarc.volley.burst.coins1",
        "reward 40",
        "background",
        "foreground",
        "resize 600x800",
    };
    for (const char* line : lines) {
        ScriptCommand first, second;
        std::string error;
        ASSERT_EQ(ScriptCommand::parse(line, 1, first, error), Result::Command) << line;
        EXPECT_TRUE(first.isInput()) << line;
        ASSERT_EQ(ScriptCommand::parse(first.toText(), 1, second, error), Result::Command)
            << first.toText();
        // Compares the two generated texts, not the source line, whose digits or spacing may be
        // written differently.
        EXPECT_EQ(second.toText(), first.toText());
        EXPECT_EQ(second.kind, first.kind);
        // memcmp looks at the bits themselves, so it would also notice a change from 0 to -0,
        // which == treats as equal.
        EXPECT_EQ(std::memcmp(&second.x, &first.x, sizeof(float)), 0) << line;
        EXPECT_EQ(std::memcmp(&second.y, &first.y, sizeof(float)), 0) << line;
        EXPECT_EQ(second.value, first.value) << line;
        EXPECT_EQ(second.frameWidth, first.frameWidth) << line;
        EXPECT_EQ(second.frameHeight, first.frameHeight) << line;
    }
    ScriptCommand wait;
    std::string error;
    ASSERT_EQ(ScriptCommand::parse("wait 2", 1, wait, error), Result::Command);
    EXPECT_FALSE(wait.isInput()) << "waits and files are not input to the game";
    ScriptCommand bot;
    ASSERT_EQ(ScriptCommand::parse("bot lose", 1, bot, error), Result::Command);
    EXPECT_FALSE(bot.isInput()) << "a replay carries the bot's touches, not the bot";
    EXPECT_EQ(bot.toText(), "bot lose");
}

TEST(ScriptCommandTest, RefusesBadLinesSayingWhere) {
    // Some entries sit just past what is accepted elsewhere: touch id 9 is read but 10 is not, and
    // a string setting may be empty while an int may not. Extra words are refused as well, as in
    // "back now" and "dump a b".
    const char* bad[] = {
        "jump 1 2",
        "wait",
        "wait -1",
        "wait soon",
        "wait inf",
        "frames 1.5",
        "frames -2",
        "down 1",
        "down 1 2 3 4",
        "down x 2",
        "down 1e300 2", // beyond a float: converting it would be undefined
        "move 1 -1e39",
        "up 1 2 10",
        "tap 1 2 3",
        "back now",
        "screenshot",
        "dump a b",
        "set KEY",
        "set KEY int",
        "set KEY int 1.5",
        "set KEY bool yes",
        "set KEY color red",
        "set KEY float 1e999",
        "set KEY float 1e300", // a double, but no float
        "platform video-ready",
        "pay",
        "reward lots",
        "reward 99999999999",
        "resize",
        "resize 600",
        "resize 0x800",
        "resize 600x9000",
        "resize 600 800",
    };
    for (const char* line : bad) {
        ScriptCommand command;
        std::string error;
        EXPECT_EQ(ScriptCommand::parse(line, 9, command, error), Result::Error) << line;
        // Searching backwards from position 0 can only match at the start, so the message must
        // begin with the line number.
        EXPECT_EQ(error.rfind("line 9: ", 0), 0u) << line << " -> " << error;
    }
}

/// Records what the runner asks for.
class FakeSession : public desktop::ScriptSession {
public:
    // Waits are turned into frames with this value: at 60 frames a second, half a second is 30.
    float frameTime() const override { return 1.0f / 60.0f; }
    void runFrames(int count) override { events.push_back("frames " + std::to_string(count)); }
    // The phase is written as its number; the expected list of the runner test has 0 for the start
    // of a tap and 2 for its end.
    void touch(engine::TouchPhase phase, int id, const engine::Vec2& at) override {
        events.push_back("touch " + std::to_string(static_cast<int>(phase)) + " " +
                         std::to_string(id) + " " + std::to_string(static_cast<int>(at.x)) + " " +
                         std::to_string(static_cast<int>(at.y)));
    }
    void key(engine::Key key) override {
        events.push_back(key == engine::Key::Back ? "back" : "menu");
    }
    bool screenshot(const std::string& path) override {
        events.push_back("screenshot " + path);
        // One reserved path fails, so a script can choose which of its screenshots goes wrong.
        return path != "fail.png";
    }
    bool dump(const std::string& path) override {
        events.push_back("dump " + path);
        return true;
    }
    bool setSetting(const std::string& key, const std::string& type,
                    const std::string& value) override {
        events.push_back("set " + key + " " + type + " " + value);
        return true;
    }
    bool setPlatformAnswer(const std::string& name, const std::string& value) override {
        events.push_back("platform " + name + " " + value);
        // Refuses every answer after recording it, so each platform line that runs counts as one
        // failure.
        return false;
    }
    void pay(const std::string& product) override { events.push_back("pay " + product); }
    void reward(int coins) override { events.push_back("reward " + std::to_string(coins)); }
    void background() override { events.push_back("background"); }
    void foreground() override { events.push_back("foreground"); }
    void resize(int width, int height) override {
        events.push_back("resize " + std::to_string(width) + "x" + std::to_string(height));
    }
    /// No game runs on the fake: the dump's game section is null.
    std::string state(const std::vector<std::string>&) const override { return "{\"game\": null}"; }

    std::vector<std::string> events;
};

TEST(ScriptRunnerTest, RunsCommandsInOrderAndCountsFailures) {
    desktop::ScriptRunner runner;
    std::vector<std::string> errors;
    ASSERT_TRUE(runner.load("wait 0.5\nwait 0.004\ntap 10 20\ndown 1 2 3\nback\nmenu\n"
                            "screenshot fail.png\nscreenshot ok.png\nplatform offers maybe\n"
                            "set K string a b\npay p1\nreward 7\nframes 2\n",
                            errors));
    // The quiet setting is global to the engine, so it is turned on for the run with its expected
    // failures and off again straight after.
    engine::setLogQuiet(true);
    FakeSession session;
    EXPECT_EQ(runner.run(session), 2) << "the failed screenshot and the refused answer";
    engine::setLogQuiet(false);
    // At 60 frames a second, 0.5 s is 30 frames, and 0.004 s is 0.24, which rounds to 0 but still
    // reaches the session. A tap becomes a start and an end at the same point with id 0. The lines
    // after the two failures are still run.
    const std::vector<std::string> expected = {"frames 30",
                                               "frames 0",
                                               "touch 0 0 10 20",
                                               "touch 2 0 10 20",
                                               "touch 0 3 1 2",
                                               "back",
                                               "menu",
                                               "screenshot fail.png",
                                               "screenshot ok.png",
                                               "platform offers maybe",
                                               "set K string a b",
                                               "pay p1",
                                               "reward 7",
                                               "frames 2"};
    EXPECT_EQ(session.events, expected);
}

TEST(ScriptRunnerTest, ABotWithNoLevelToPlayFailsItsLineAndTheScriptGoesOn) {
    desktop::ScriptRunner runner;
    std::vector<std::string> errors;
    ASSERT_TRUE(runner.load("bot win\nback\n", errors));
    engine::setLogQuiet(true);
    FakeSession session;
    EXPECT_EQ(runner.run(session), 1);
    engine::setLogQuiet(false);
    // The bot waits frame by frame for a game that never comes, then gives up.
    ASSERT_EQ(session.events.size(), desktop::BotPlayer::kWaitForGameFrames + 1);
    // The size check above guarantees that there is a first and a last event to look at.
    EXPECT_EQ(session.events.front(), "frames 1");
    EXPECT_EQ(session.events.back(), "back");
}

/// A lost game whose offer of extra shots never closes, at 240 frames a second.
class StuckOfferSession : public FakeSession {
public:
    // Four times the frame rate of the base class, so a bot that counted frames instead of time
    // would wait only a quarter as long.
    float frameTime() const override { return 1.0f / 240.0f; }
    std::string state(const std::vector<std::string>& sections) const override {
        // The answer depends on the first section asked for: the scene holds a visible close
        // button, and other requests get the lost game. Both are constant, so tapping the button
        // never removes the dialog, and result stays null.
        if (!sections.empty() && sections[0] == "scene") {
            return R"({"scene": {"visible": true, "name": "", "children": [
                {"visible": true, "name": "btn_close", "position": [600, 900], "children": []}]}})";
        }
        return R"({"frame": {"visible_size": [720, 1280]}, "progress": {}, "game": {
            "finished": "lost", "result": null, "dialogs": ["PapawRebirth"], "shots_left": 0,
            "score": 10, "goal": {"target": 5, "count": 1}}})";
    }
};

TEST(BotPlayerTest, ADialogThatStaysIsNoResultAndEachCloseWaitsForTheDialogInGameTime) {
    engine::setLogQuiet(true);
    StuckOfferSession session;
    const desktop::BotPlayer::Result result =
        desktop::BotPlayer(session).play(desktop::BotPlayer::Plan::Lose, 100000);
    engine::setLogQuiet(false);
    EXPECT_FALSE(result.finished) << "only a shown result ends the game";
    std::vector<int> framesBeforeTaps;
    int frames = 0;
    // Counts the single frames before each touch start. The end of a touch does not reset the
    // count, so frames between press and release belong to the wait for the next tap.
    for (const std::string& event : session.events) {
        if (event == "frames 1") {
            ++frames;
        } else if (event.rfind("touch 0 ", 0) == 0) {
            framesBeforeTaps.push_back(frames);
            frames = 0;
        }
    }
    // The bot stops after this many closes, so a dialog that stays open cannot hold it forever.
    ASSERT_EQ(framesBeforeTaps.size(), static_cast<size_t>(desktop::BotPlayer::kMaxDeclinedOffers));
    for (int waited : framesBeforeTaps) {
        // 24 frames at 60 a second: 0.4 s, 96 frames at 240. A tap sooner came
        // while the last close was still being released, and was lost with it.
        EXPECT_GE(waited, 95);
    }
}

TEST(ScriptRunnerTest, ABadLineStopsTheScriptBeforeItStarts) {
    desktop::ScriptRunner runner;
    std::vector<std::string> errors;
    EXPECT_FALSE(runner.load("frames 1\ntpa 1 2\nframes 2\nwait x\n", errors));
    // Loading goes on after the first bad line, so both mistakes are reported in one pass and in
    // file order.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("line 2"), std::string::npos);
    EXPECT_NE(errors[1].find("line 4"), std::string::npos);
    EXPECT_FALSE(runner.loadFile("/no/such/script.txt", errors));
}

/// About 1e-9 s, exactly 2^-30: beyond the int range of frames within seconds.
const float kTinyFrame = std::ldexp(1.0f, -30);

TEST(ScriptRunnerTest, WaitsRoundToWholeFrames) {
    struct Case {
        double seconds;
        float frameTime;
        long long frames;
    };
    // Dividing seconds by frame time and rounding gives 0.03 * 60 = 1.8, so 2, and 0.04 / 0.1 =
    // 0.4, so 0. Three seconds of tiny frames are 3 * 2^30 = 3221225472, more than a 32-bit int
    // holds. The last case is beyond long long too and stops at its maximum instead of
    // overflowing.
    for (const Case& c :
         {Case{1.0, 1.0f / 60, 60}, Case{0.03, 1.0f / 60, 2}, Case{0.0, 1.0f / 60, 0},
          Case{2.0, 0.1f, 20}, Case{0.04, 0.1f, 0}, Case{3.0, kTinyFrame, 3LL << 30},
          Case{86400.0, 1e-45f, std::numeric_limits<long long>::max()}}) {
        EXPECT_EQ(desktop::ScriptRunner::framesFor(c.seconds, c.frameTime), c.frames) << c.seconds;
    }
}

TEST(ScriptRunnerTest, AWaitOfMoreFramesThanACommandMayRunIsABadLine) {
    struct Case {
        float frameTime;
        const char* script;
        bool loads;
    };
    // All three waits are within the 86400 seconds that a line may ask for, so only the frame
    // count decides. With the tiny frame, 3 s is 3221225472 frames, over the limit of 100000000,
    // while 0.05 s is about 53.7 million. A full day at 60 frames a second is only 5184000.
    for (const Case& c :
         {Case{kTinyFrame, "wait 3\n", false}, Case{kTinyFrame, "wait 0.05\n", true},
          Case{1.0f / 60, "wait 86400\n", true}}) {
        // The runner gets the frame time at construction because load, which sees no session,
        // needs it to count frames.
        desktop::ScriptRunner runner(c.frameTime);
        std::vector<std::string> errors;
        EXPECT_EQ(runner.load(c.script, errors), c.loads) << c.script;
        if (!c.loads) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("at most 100000000"), std::string::npos) << errors[0];
        }
    }
}

} // namespace
