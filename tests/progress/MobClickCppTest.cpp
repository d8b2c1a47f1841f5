/*
 * Checks the analytics log, in which a MobClickCpp call becomes one line of JSON. Lines go to a
 * file in the event folder and also to a list of recent lines that a host can take. Events sent
 * before setEventFolder() are held and written once the folder is known. When the file would pass
 * its size limit it becomes the ".1" file and a new one is begun. The tests read the files back or
 * take the recent lines.
 */
#include "ProgressTestSupport.h"

#include <rapidjson/document.h>

namespace {

using progresstest::ProgressTest;
using umeng::MobClickCpp;

class MobClickCppTest : public ProgressTest {
protected:
    std::string logPath() const { return dataFolder + "/" + MobClickCpp::kLogFileName; }

    static std::vector<std::string> readLines(const std::string& path) {
        std::ifstream file(path);
        std::vector<std::string> lines;
        // std::getline drops the newline, and the one that ends the file adds no empty last entry,
        // so the size of the result is the number of events.
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(MobClickCppTest, EachCallIsOneJsonLineWithATime) {
    MobClickCpp::setEventFolder(dataFolder);
    MobClickCpp::startWithAppkey("0123456789abcdef01234567", "google");
    MobClickCpp::startLevel("12");
    // The newline has to be escaped in the file. Written raw, it would split this event in two and
    // the count below would not be 5.
    MobClickCpp::finishLevel("say \"hi\"\n");
    MobClickCpp::failLevel(nullptr);
    MobClickCpp::setUserLevel(-3);
    const std::vector<std::string> lines = readLines(logPath());
    ASSERT_EQ(lines.size(), 5u);
    const char* events[] = {"start", "start_level", "finish_level", "fail_level", "user_level"};
    for (size_t i = 0; i < lines.size(); ++i) {
        rapidjson::Document event;
        event.Parse(lines[i].c_str());
        ASSERT_TRUE(event.IsObject()) << lines[i];
        EXPECT_STREQ(event["event"].GetString(), events[i]);
        // A time in seconds would be a thousand times too small to pass.
        EXPECT_GT(event["time"].GetInt64(), 1600000000000LL) << "wall-clock milliseconds";
    }
    rapidjson::Document quoted;
    quoted.Parse(lines[2].c_str());
    EXPECT_STREQ(quoted["level"].GetString(), "say \"hi\"\n");
    rapidjson::Document user;
    user.Parse(lines[4].c_str());
    EXPECT_EQ(user["level"].GetInt(), -3);
}

TEST_F(MobClickCppTest, CallsBeforeTheFolderIsKnownAreWrittenWhenItIs) {
    MobClickCpp::startLevel("01");
    MobClickCpp::finishLevel("01");
    EXPECT_FALSE(std::filesystem::exists(logPath()));
    MobClickCpp::setEventFolder(dataFolder);
    MobClickCpp::failLevel("02");
    const std::vector<std::string> lines = readLines(logPath());
    // The two held events plus the new one. The new one is last, so held events are written first
    // and the order of the calls is kept.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[2].find("fail_level"), std::string::npos);
}

TEST_F(MobClickCppTest, TheFileIsRotatedAtItsSizeLimit) {
    MobClickCpp::setMaxFileBytes(1000);
    MobClickCpp::setEventFolder(dataFolder);
    // A line is over 50 bytes, so 200 of them make more than 10000 bytes and the file is rotated
    // many times. With no ".2" file, each rotation replaces the previous ".1".
    for (int i = 0; i < 200; ++i) {
        MobClickCpp::startLevel(std::to_string(i).c_str());
    }
    const std::string older = logPath() + ".1";
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(std::filesystem::file_size(logPath()), 1000u);
    EXPECT_LE(std::filesystem::file_size(older), 1000u);
    EXPECT_FALSE(std::filesystem::exists(logPath() + ".2"));
    const std::vector<std::string> lines = readLines(logPath());
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("\"level\":\"199\""), std::string::npos) << "the newest is kept";
    // Nothing between the two files is lost.
    const size_t total = lines.size() + readLines(older).size();
    EXPECT_GT(total, 10u);
    // The current file ends with 199, so with n lines it begins at 200 - n and the older file must
    // end at 199 - n. With 5 lines it would hold 195 to 199, and the older one would end at 194.
    EXPECT_NE(
        readLines(older).back().find("\"level\":\"" + std::to_string(199 - lines.size()) + "\""),
        std::string::npos);
}

TEST_F(MobClickCppTest, AnExistingFileIsAppendedToAndCountsTowardsTheLimit) {
    // 951 bytes with the newline, so a single event line of over 50 bytes passes the limit of
    // 1000. The file must exist before the folder is set, as its present size has to be counted.
    std::ofstream(logPath()) << std::string(950, 'x') << "\n";
    MobClickCpp::setMaxFileBytes(1000);
    MobClickCpp::setEventFolder(dataFolder);
    MobClickCpp::startLevel("1");
    EXPECT_TRUE(std::filesystem::exists(logPath() + ".1"));
    EXPECT_EQ(readLines(logPath()).size(), 1u);
}

TEST_F(MobClickCppTest, AnUnwritableFolderDropsEventsButHostsStillSeeThem) {
    MobClickCpp::startLevel("1");
    MobClickCpp::setEventFolder(dataFolder + "/no/such/folder");
    MobClickCpp::startLevel("2");
    EXPECT_FALSE(std::filesystem::exists(dataFolder + "/no"));
    // Both events are listed: the one held before the folder was set and the one sent after it.
    EXPECT_EQ(MobClickCpp::takeRecentLines().size(), 2u) << "still shown to a host";
}

TEST_F(MobClickCppTest, TheSessionCountsFrameTimeUntilTheBackground) {
    MobClickCpp::startWithAppkey("0123456789abcdef01234567", "google");
    // The negative and the NaN frame times must be skipped: 0.25 + 0.25 + 0.5 = 1.0. A NaN let
    // into the sum would spoil it for good. The values are exact in binary, so the text can be
    // compared.
    for (float dt : {0.25f, 0.25f, -1.0f, std::nanf(""), 0.5f}) {
        MobClickCpp::mainloop(dt);
    }
    MobClickCpp::applicationDidEnterBackground();
    MobClickCpp::applicationWillEnterForeground();
    MobClickCpp::mainloop(0.125f);
    MobClickCpp::applicationDidEnterBackground();
    const std::vector<std::string> lines = MobClickCpp::takeRecentLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[1].find("\"session_seconds\":1.0"), std::string::npos) << lines[1];
    // The count starts again from zero after the return to the foreground. Carried on, it would be
    // 1.125.
    EXPECT_NE(lines[3].find("\"session_seconds\":0.125"), std::string::npos) << lines[3];
}

} // namespace
