// The host's command line.

#include "HostOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds command lines as C argument arrays, hands them to HostOptions::parse, and checks the
// options that come out or the refusal. This helper puts a program name in front, since argv[0] is
// not an option, and keeps only the yes or no answer. The range test calls the parser itself
// because it needs the error text. Each command line gets its own HostOptions, so what is checked
// belongs to that line alone.
bool parse(std::vector<const char*> arguments, desktop::HostOptions& options) {
    arguments.insert(arguments.begin(), "bubble");
    std::string error;
    return desktop::HostOptions::parse(static_cast<int>(arguments.size()), arguments.data(),
                                       options, error);
}

TEST(HostOptionsTest, DefaultsAndEveryOption) {
    desktop::HostOptions defaults;
    ASSERT_TRUE(parse({}, defaults));
    EXPECT_FALSE(defaults.headless);
    EXPECT_FALSE(defaults.demo) << "the game runs unless asked otherwise";
    EXPECT_FALSE(defaults.verbose);
    EXPECT_EQ(defaults.frameWidth, 540);
    EXPECT_EQ(defaults.frameHeight, 960);
    EXPECT_FLOAT_EQ(defaults.frameTime, 1.0f / 60.0f);

    desktop::HostOptions options;
    ASSERT_TRUE(
        parse({"--headless", "--size", "960x1280", "--assets", "a", "--data-dir", "d", "--script",
               "s.txt", "--frames", "12", "--dt", "0.02", "--demo", "--verbose"},
              options));
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.demo);
    EXPECT_TRUE(options.verbose);
    EXPECT_EQ(options.frameWidth, 960);
    EXPECT_EQ(options.frameHeight, 1280);
    EXPECT_EQ(options.assetRoot, "a");
    EXPECT_EQ(options.dataDir, "d");
    EXPECT_EQ(options.scriptPath, "s.txt");
    EXPECT_EQ(options.frames, 12);
    EXPECT_FLOAT_EQ(options.frameTime, 0.02f);
}

TEST(HostOptionsTest, TheEditorAndTheLevelCheck) {
    desktop::HostOptions options;
    ASSERT_TRUE(parse({"--editor", "--level", "7", "--level-file", "my/Level_7.json"}, options));
    EXPECT_TRUE(options.editor);
    EXPECT_EQ(options.level, 7);
    EXPECT_EQ(options.levelFile, "my/Level_7.json");

    desktop::HostOptions check;
    // An option given twice adds to the list instead of replacing the first value, and the files
    // keep the order of the command line.
    ASSERT_TRUE(parse({"--check-level", "a.json", "--check-level", "b.json"}, check));
    EXPECT_EQ(check.checkLevelFiles, (std::vector<std::string>{"a.json", "b.json"}));
    EXPECT_FALSE(check.editor);

    desktop::HostOptions calibrate;
    ASSERT_TRUE(parse({"--calibrate"}, calibrate));
    EXPECT_TRUE(calibrate.calibrate);
}

TEST(HostOptionsTest, RefusesBadValues) {
    // Several entries carry a second, valid option so that the bad part stands alone: --headless
    // comes with --dt and --frames as in the accepted command line above. For the wrapping size,
    // 4294967836 is 2^32 + 540, so a 32-bit read would yield a plausible width of 540.
    const std::vector<std::vector<const char*>> bad = {
        {"--size"},
        {"--size", "540"},
        {"--size", "0x960"},
        {"--size", "540x960x2"},
        {"--size", "-5x10"},
        {"--size", "99999x10"},
        {"--size", "4294967836x960"}, // wraps to 540 when read into an int
        {"--size", "540x"},
        {"--size", "x960"},
        {"--size", "540x 960"},
        {"--headless", "--dt", "0"},
        {"--headless", "--dt", "fast"},
        {"--headless", "--dt", "-0.01"},
        {"--headless", "--dt", "1.5"}, // at most a second a frame
        {"--headless", "--frames", "-1"},
        {"--fullscreen"},
        {"--script", "s.txt"}, // a script needs --headless
        {"--assets", ""},
        {"--level-file", "l.json"}, // the editor's file needs --editor
        {"--editor", "--demo"},
        {"--editor", "--headless", "--bot"}, // the editor's bot is How hard
        {"--check-level"},
    };
    for (const auto& arguments : bad) {
        desktop::HostOptions options;
        EXPECT_FALSE(parse(arguments, options)) << arguments[0];
    }
}

TEST(HostOptionsTest, ARangeErrorNamesTheRange) {
    struct Case {
        std::vector<const char*> arguments;
        const char* says;
    };
    // Each value lies outside its range: 99999 is over 8192, 100000001 is one past the last
    // allowed frame count, and 2 is over the longest frame time of 1. The texts are fragments, so
    // the rest of the message may change freely.
    const std::vector<Case> cases = {
        {{"--size", "99999x10"}, "from 1 to 8192"},
        {{"--headless", "--frames", "100000001"}, "from 0 to 100000000"},
        {{"--headless", "--dt", "2"}, "above 0, at most 1"},
    };
    for (const Case& c : cases) {
        // The program name goes first here too; without it the option itself would sit in argv[0].
        std::vector<const char*> argv = {"bubble"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        desktop::HostOptions options;
        std::string error;
        EXPECT_FALSE(desktop::HostOptions::parse(static_cast<int>(argv.size()), argv.data(),
                                                 options, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

} // namespace
