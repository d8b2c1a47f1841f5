// The headless host run in-process, on the demo scene: what the dump holds
// (scene, sounds asked for, settings, platform calls), what the screenshot
// shows, and the exit codes; and on the game: its start-up, purchases and
// rewards through the platform bridge, and its own dump sections.

#include "HeadlessHost.h"
#include "HostEnvironment.h"
#include "LogCapture.h"

#include "core/AutoreleasePool.h"
#include "core/Log.h"
#include "platform/FileUtils.h"
#include "render/Texture2D.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Gives each test a work folder of its own for the script, the dumps and the host's data. The data
// folder is not made here, so a test can tell from its absence that a run never got started.
class HeadlessHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogQuiet(true);
        work = fs::temp_directory_path() /
               ("bubble-headless-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(getpid()));
        fs::remove_all(work);
        fs::create_directories(work);
    }
    void TearDown() override {
        // Both paths sit in the shared FileUtils and point into the work folder, so they are
        // cleared before the folder goes.
        engine::FileUtils::getInstance()->setAssetRoot("");
        engine::FileUtils::getInstance()->setWritablePath("");
        fs::remove_all(work);
        engine::setLogQuiet(false);
    }

    enum class App { Demo, Game };

    // Writes the script to a file and runs a new host on it to the end, returning the exit code.
    // Runs within one test use the same data folder, and a second run overwrites the script of the
    // first. Output paths in the scripts are mostly given in full, under the work folder.
    int runScript(const std::string& script, int width = 720, int height = 1280,
                  App app = App::Demo) {
        std::ofstream(work / "script.txt") << script;
        desktop::HostOptions options;
        options.headless = true;
        options.demo = app == App::Demo;
        options.frameWidth = width;
        options.frameHeight = height;
        options.scriptPath = (work / "script.txt").string();
        // The demo runs on the project's real assets, the game on a small fixture set whose
        // amounts the game test relies on.
        options.assetRoot =
            app == App::Demo ? std::string(BUBBLE_SOURCE_DIR) + "/assets"
                             // 150 map points, 120 levels, 4 coin packs
                             : std::string(BUBBLE_SOURCE_DIR) + "/tests/progress/fixtures/assets";
        options.dataDir = (work / "data").string();
        desktop::HeadlessHost host(options);
        return host.run();
    }

    // A missing dump reads as empty text, which is a parse error too, so both a lost and a broken
    // file are reported by name. The caller has to keep the returned document for as long as it
    // uses values from it.
    rapidjson::Document readJson(const std::string& name) const {
        std::ifstream file(work / name);
        std::stringstream text;
        text << file.rdbuf();
        rapidjson::Document document;
        document.Parse(text.str().c_str());
        EXPECT_FALSE(document.HasParseError()) << name;
        return document;
    }

    /// The first node with the tag, depth first; null when none.
    static const rapidjson::Value* findTag(const rapidjson::Value& node, int tag) {
        // Every node has to carry "tag" and "children", even a leaf. The pointer returned leads
        // into the caller's document and is good only while that document lives.
        if (node["tag"].GetInt() == tag) {
            return &node;
        }
        for (const auto& child : node["children"].GetArray()) {
            if (const rapidjson::Value* found = findTag(child, tag)) {
                return found;
            }
        }
        return nullptr;
    }

    fs::path work;
};

/// Sends the signal to this process once something handles it (the host, or
/// without its own handler SDL's), or after ten seconds in any case.
void signalOnceHandled(int signalNumber) {
    // Up to 10000 waits of a millisecond give the ten seconds. While the action is still SIG_DFL
    // the signal would end the whole test process, so it is held back until a handler is in place.
    for (int waited = 0; waited < 10000; ++waited) {
        struct sigaction current {};
        // With a null second argument sigaction changes nothing and only reports the present
        // action.
        sigaction(signalNumber, nullptr, &current);
        if (current.sa_handler != SIG_DFL) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(getpid(), signalNumber);
}

TEST_F(HeadlessHostTest, AStopSignalEndsTheRunAtAFrameBoundaryAndWritesNothingMore) {
    struct Case {
        int signalNumber;
        int exitCode;
    };
    // The exit codes follow the shell's custom of 128 plus the signal's number: SIGINT is 2 and
    // gives 130, SIGTERM is 15 and gives 143.
    for (const Case& c : {Case{SIGINT, 130}, Case{SIGTERM, 143}}) {
        // runScript does not return until the run is over, so the signal has to come from a second
        // thread, started first and left waiting for the host's handler.
        std::thread sender(signalOnceHandled, c.signalNumber);
        // Five minutes of frames would take far longer than the test may.
        int exitCode = runScript("wait 300\ndump after.json\n");
        // A thread has to be joined before its object is destroyed, or the program is terminated.
        // It also makes sure that no signal of this case is still to come when the handler is
        // looked at below.
        sender.join();
        EXPECT_EQ(exitCode, c.exitCode) << "signal " << c.signalNumber;
        EXPECT_FALSE(fs::exists(work / "after.json")) << "signal " << c.signalNumber;
        struct sigaction restored {};
        sigaction(c.signalNumber, nullptr, &restored);
        EXPECT_EQ(restored.sa_handler, SIG_DFL) << "the handler before the run is back";
    }
}

TEST_F(HeadlessHostTest, AnAssetFolderWithoutTheRunsContentIsNamedInOneLineAndNothingRuns) {
    struct Case {
        const char* name;
        // "lines" is how many log lines are expected to name the folder. 0 also marks the case
        // whose content is there, and decides below whether launch() should succeed.
        std::string folder;
        int lines;
    };
    fs::create_directories(work / "empty");
    const std::vector<Case> cases = {
        {"an empty folder", (work / "empty").string(), 1},
        {"a folder that is not there", (work / "missing").string(), 1},
        {"the demo's assets", std::string(BUBBLE_SOURCE_DIR) + "/assets", 0},
    };
    for (const Case& c : cases) {
        // The capture is made before the environment because the complaint is logged while the
        // environment is constructed; it is counted before launch() is called.
        testing_support::LogCapture log;
        desktop::HostOptions options;
        options.demo = true;
        options.assetRoot = c.folder;
        options.dataDir = (work / "data").string();
        desktop::HostEnvironment environment(options);
        EXPECT_EQ(log.count({"holds none of the demo's content", c.folder.c_str()}), c.lines)
            << c.name;
        EXPECT_EQ(environment.launch(), c.lines == 0) << c.name;
    }
    // The script itself is valid here. That matters because a bad script also ends in 2, and this
    // 2 has to come from the empty folder.
    for (App app : {App::Demo, App::Game}) {
        std::ofstream(work / "script.txt") << "wait 1\n";
        desktop::HostOptions options;
        options.headless = true;
        options.demo = app == App::Demo;
        options.scriptPath = (work / "script.txt").string();
        options.assetRoot = (work / "empty").string();
        options.dataDir = (work / "data").string();
        EXPECT_EQ(desktop::HeadlessHost(options).run(), 2) << "the host exits 2";
    }
}

TEST_F(HeadlessHostTest, LevelOptionRefusesALevelFileThatCannotBePlayedNamingIt) {
    const fs::path assets = work / "assets";
    // The fixture assets are copied because one level file is about to be damaged, and the
    // originals serve other runs.
    fs::copy(std::string(BUBBLE_SOURCE_DIR) + "/tests/play/fixtures/assets", assets,
             fs::copy_options::recursive);
    // Cutting the file off inside its array makes it invalid JSON, while the file itself is still
    // there to be found.
    std::ofstream(assets / "Leveljson/Level_2.json", std::ios::trunc) << "{\"bubble\": [";
    std::ofstream(work / "script.txt") << "dump " << (work / "level.json").string() << "\n";
    // Both runs use the same script and so the same dump file. Level 1 goes first; had level 2 run
    // after all, its dump would have replaced the first one, which the check after the loop would
    // show.
    for (int level : {1, 2}) {
        testing_support::LogCapture log;
        desktop::HostOptions options;
        options.headless = true;
        options.level = level;
        options.scriptPath = (work / "script.txt").string();
        options.assetRoot = assets.string();
        options.dataDir = (work / "data").string();
        const int exitCode = desktop::HeadlessHost(options).run();
        if (level == 1) {
            EXPECT_EQ(exitCode, 0) << "a sound level plays";
            continue;
        }
        EXPECT_EQ(exitCode, 2);
        // Both pieces have to stand in the same single line, so the message names the option and
        // the file together.
        EXPECT_EQ(log.count({"--level 2", "Leveljson/Level_2.json cannot be played"}), 1);
    }
    const rapidjson::Document dump = readJson("level.json");
    EXPECT_EQ(dump["game"]["level"].GetInt(), 1) << "only level 1 ran";
}

TEST_F(HeadlessHostTest, DumpHoldsTheSceneTheSoundsTheSettingsAndThePlatformCalls) {
    std::string dumpPath = (work / "first.json").string();
    std::string laterPath = (work / "later.json").string();
    // The script dumps twice, with a payment before the first dump and the back key after it, so
    // the later file shows which sections start afresh and which carry on.
    ASSERT_EQ(runScript("set HAVE_RATE bool true\n"
                        "set USER_NAME string two words\n"
                        "tap 100 200\n"
                        "wait 0.5\n"
                        "pay fizzarc.volley.burst.coins3\n"
                        "dump " +
                        dumpPath +
                        "\n"
                        "back\nframes 1\n"
                        "dump " +
                        laterPath + "\n"),
              0);
    rapidjson::Document dump = readJson("first.json");
    ASSERT_TRUE(dump.IsObject());
    std::vector<std::string> sections;
    for (const auto& member : dump.GetObject()) {
        sections.push_back(member.name.GetString());
    }
    // The list is compared in order and in full, so a new, missing or moved section fails here. A
    // demo run has none of the game's own sections, such as "progress".
    EXPECT_EQ(sections, (std::vector<std::string>{"frame", "scene", "settings", "sounds",
                                                  "notifications", "platform"}));
    // Half a second is 30 frames at 60 a second, and the launch adds one. The set, tap and pay
    // commands therefore take no frames of their own.
    EXPECT_EQ(dump["frame"]["number"].GetInt(), 31) << "the launch frame and half a second";
    EXPECT_STREQ(dump["frame"]["policy"].GetString(), "fixed_width");

    const rapidjson::Value& scene = dump["scene"];
    EXPECT_STREQ(scene["children"][0]["class"].GetString(), "DemoScene");
    const rapidjson::Value* bubble = findTag(scene, 1);
    ASSERT_NE(bubble, nullptr);
    EXPECT_STREQ((*bubble)["class"].GetString(), "Sprite");
    // The script's 100 200 comes back unchanged as the scene position, so at this frame size tap
    // coordinates are neither scaled nor flipped.
    EXPECT_EQ((*bubble)["position"][0].GetDouble(), 100.0) << "the tap moved it";
    EXPECT_EQ((*bubble)["position"][1].GetDouble(), 200.0);
    const rapidjson::Value* clock = findTag(scene, 2);
    ASSERT_NE(clock, nullptr);
    EXPECT_STREQ((*clock)["text"].GetString(), "00:00");

    // Each request is joined with its path, so one comparison covers kind, file and order: the
    // preload and the music come first, then the tap's sound.
    std::vector<std::string> sounds;
    for (const auto& request : dump["sounds"].GetArray()) {
        sounds.push_back(std::string(request["request"].GetString()) + " " +
                         request["path"].GetString());
    }
    EXPECT_EQ(sounds,
              (std::vector<std::string>{"preload_effect demo/pop.wav", "play_music demo/loop.wav",
                                        "play_effect demo/pop.wav"}));

    // The entry is looked up by key, as other settings may stand beside it. The flag is needed
    // because a loop that meets no such key would check nothing and pass.
    bool foundName = false;
    for (const auto& entry : dump["settings"].GetArray()) {
        if (std::string(entry["key"].GetString()) == "USER_NAME") {
            foundName = true;
            EXPECT_STREQ(entry["type"].GetString(), "string");
            EXPECT_STREQ(entry["value"].GetString(), "two words");
        }
    }
    EXPECT_TRUE(foundName);
    // The pay command is the only thing the demo run leaves in this section, and it is listed
    // under the method name paySucc with the product id as its first argument.
    ASSERT_EQ(dump["platform"].Size(), 1u);
    EXPECT_STREQ(dump["platform"][0]["method"].GetString(), "paySucc");
    EXPECT_STREQ(dump["platform"][0]["arguments"][0].GetString(), "fizzarc.volley.burst.coins3");

    // The second dump holds only what happened after the first.
    rapidjson::Document later = readJson("later.json");
    ASSERT_EQ(later["sounds"].Size(), 1u) << "the back key's sound only";
    EXPECT_STREQ(later["sounds"][0]["request"].GetString(), "play_effect");
    EXPECT_EQ(later["platform"].Size(), 0u);
    // Unlike sounds and platform calls, settings are not emptied by a dump; the second file lists
    // as many as the first.
    EXPECT_EQ(later["settings"].Size(), dump["settings"].Size())
        << "settings are a state, not news";
}

TEST_F(HeadlessHostTest, SetStoresEachTypeAsItWasRead) {
    // The double is far beyond the float range, so it survives only if kept as a double. The text
    // starts like a number but stays a string, and the extra blanks before and after it are
    // dropped while those inside are kept.
    ASSERT_EQ(runScript("set A_FLAG bool 1\n"
                        "set B_INT int -12\n"
                        "set C_FLOAT float 2.5\n"
                        "set D_DOUBLE double 1e300\n"
                        "set E_TEXT string  1.5 and more \n"
                        "dump " +
                        (work / "set.json").string() + "\n"),
              0);
    rapidjson::Document dump = readJson("set.json");
    std::vector<std::string> stored;
    for (const auto& entry : dump["settings"].GetArray()) {
        // The dump gives each value as text whatever its type, so the bool set with 1 reads "true"
        // and 1e300 reads "1e+300".
        stored.push_back(std::string(entry["key"].GetString()) + " " + entry["type"].GetString() +
                         " " + entry["value"].GetString());
    }
    EXPECT_EQ(stored,
              (std::vector<std::string>{"A_FLAG bool true", "B_INT int -12", "C_FLOAT float 2.5",
                                        "D_DOUBLE double 1e+300", "E_TEXT string 1.5 and more"}));
}

TEST_F(HeadlessHostTest, ScreenshotIsTheVisibleAreaAtItsPixelSize) {
    // Nothing here creates the "shots" folder, so the screenshot command has to make it on the
    // way.
    std::string shot = (work / "shots" / "wide.png").string();
    // The frame is 3:4 instead of the default 9:16, so a picture saved at a fixed size would not
    // pass.
    ASSERT_EQ(runScript("screenshot " + shot + "\n", 768, 1024), 0);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(engine::FileUtils::readWholeFile(shot, bytes));
    engine::Texture2D* picture = engine::Texture2D::createWithImageData(bytes, "shot");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPixelsWide(), 768);
    EXPECT_EQ(picture->getPixelsHigh(), 1024);
    // The demo's backdrop colour in a corner: the scene was drawn, not left black.
    const uint8_t* corner = picture->getPixels().data();
    // The first three bytes are the red, green and blue of the first pixel in memory.
    EXPECT_EQ(corner[0], 18);
    EXPECT_EQ(corner[1], 52);
    EXPECT_EQ(corner[2], 74);
    // The pool is emptied last, once the texture and the pixels that "corner" points into are no
    // longer read.
    engine::AutoreleasePool::getInstance()->drain();
}

TEST_F(HeadlessHostTest, ExitCodesTellBadScriptsFromFailedCommands) {
    // The bad command stands on the second line, yet the first one does not run either: the whole
    // script is read and checked before anything starts, which is why no data folder appears.
    EXPECT_EQ(runScript("frames 1\nfly away\n"), 2);
    EXPECT_FALSE(fs::exists(work / "data")) << "nothing ran";
    // These scripts read well and fail only while running: no folder can be made under /proc, and
    // no platform answer is called "jackpot". That gives 1, where a script that cannot be read
    // gives 2.
    EXPECT_EQ(runScript("screenshot /proc/no-such-place/shot.png\nframes 1\n"), 1);
    EXPECT_EQ(runScript("platform jackpot 7\n"), 1);
}

TEST_F(HeadlessHostTest, RunsTheGameWithItsPlatformBridge) {
    std::string start = (work / "start.json").string();
    std::string later = (work / "later.json").string();
    // The same pack is bought twice to show that a repeat counts again. The unknown product and
    // the reward of 0 are there to change nothing, so any trace of them in the second dump upsets
    // the sums below.
    ASSERT_EQ(runScript("dump " + start +
                            "\n"
                            "pay fizzarc.volley.burst.coins3\n"
                            "pay fizzarc.volley.burst.coins3\n"
                            "pay no.such.product\n"
                            "reward 0\n"
                            "reward 40\n"
                            "dump " +
                            later + "\n",
                        1536, 2048, App::Game),
              0);
    rapidjson::Document first = readJson("start.json");
    const rapidjson::Value& progress = first["progress"];
    EXPECT_EQ(progress["coins"].GetInt(), 300) << "initgold of a first run";
    EXPECT_EQ(progress["unlock_level"].GetInt(), 1);
    EXPECT_TRUE(progress["effects_on"].GetBool());
    EXPECT_TRUE(progress["music_on"].GetBool());
    EXPECT_TRUE(progress["centre_play_column"].GetBool()) << "a 4:3 tablet";
    // With the frame's 2048 pixels taken as a height of 1280, its width of 1536 becomes 960. That
    // is 240 more than a column of 720, and half of it is left on each side.
    EXPECT_EQ(progress["play_column_offset"].GetDouble(), 120.0);

    std::vector<std::string> launchCalls;
    for (const auto& call : first["platform"].GetArray()) {
        launchCalls.push_back(call["method"].GetString());
    }
    // The order counts as well as the names. This dump is the script's first command, so only
    // calls made by the launch itself can be in it.
    EXPECT_EQ(launchCalls,
              (std::vector<std::string>{"showLaunchAd", "onEvent", "callOnRewardAwaken"}))
        << "the launch ad, the first unlock's event, the reward wake-up";
    std::vector<std::string> launchEvents;
    for (const auto& line : first["analytics"].GetArray()) {
        launchEvents.push_back(line["event"].GetString());
        EXPECT_GE(line["time"].GetInt64(), desktop::HeadlessHost::kClockStartMillis)
            << "the frame clock";
    }
    EXPECT_EQ(launchEvents,
              (std::vector<std::string>{"start", "user_level", "start_level", "finish_level"}));

    // The start gave 300 coins, two packs of 1300 add 2600 and the reward 40, which makes 2940.
    // The unknown product adds nothing.
    rapidjson::Document second = readJson("later.json");
    EXPECT_EQ(second["progress"]["coins"].GetInt(), 300 + 2 * 1300 + 40)
        << "pack 3, twice, and the reward its popup credits";
    EXPECT_EQ(second["progress"]["last_coins_reward"].GetInt(), 40) << "0 changes nothing";
    // The loop counts one name among whatever else was notified. Two purchases give two notices,
    // so the unknown product sent none.
    int packNotices = 0;
    for (const auto& name : second["notifications"].GetArray()) {
        packNotices += std::string(name.GetString()) == "shop_999_msg";
    }
    EXPECT_EQ(packNotices, 2);
    // Only the onEvent calls are picked out, since the payments and rewards of the script may
    // stand in the same section. The first dump has already taken the launch's event, so just the
    // two purchases are left.
    std::vector<std::string> events;
    for (const auto& call : second["platform"].GetArray()) {
        if (std::string(call["method"].GetString()) == "onEvent") {
            events.push_back(call["arguments"][0].GetString());
        }
    }
    EXPECT_EQ(events, (std::vector<std::string>{"shop_3", "shop_3"}));
}

} // namespace
