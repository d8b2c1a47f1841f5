/*
 * Checks how file access resolves names below an asset root, lets overlays take the place of
 * assets, refuses paths that leave the root and picks the writable folder. Every test runs on its
 * own temporary folder. FileUtils is one shared instance holding the root and the overlays, so it
 * is destroyed after each test to keep them from reaching the next.
 */
#include "EngineTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

using namespace engine;
using testing_support::LogCapture;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This is an array and not a pointer to a literal, because mkdtemp() writes the folder's
        // name into it.
        char pattern[] = "/tmp/bubble-files-XXXXXX";
        root = mkdtemp(pattern);
        FileUtils::createDirectories(root + "/Doc_CSV");
        std::ofstream(root + "/Doc_CSV/Point.csv") << "a,b\n1,2\n";
        FileUtils::getInstance()->setAssetRoot(root);
    }
    void TearDown() override {
        FileUtils::destroyInstance();
        std::system(("rm -rf '" + root + "'").c_str());
    }
    std::string root;
};

TEST_F(FileUtilsTest, ReadsAssetsRelativeToTheRoot) {
    FileUtils* files = FileUtils::getInstance();
    EXPECT_TRUE(files->isFileExist("Doc_CSV/Point.csv"));
    EXPECT_FALSE(files->isFileExist("Doc_CSV/Missing.csv"));
    EXPECT_FALSE(files->isFileExist("Doc_CSV")) << "a folder is not a file";
    EXPECT_EQ(files->getStringFromFile("Doc_CSV/Point.csv"), "a,b\n1,2\n");
    EXPECT_EQ(files->fullPathForFilename("Doc_CSV/Point.csv"), root + "/Doc_CSV/Point.csv");
    std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_FALSE(files->getFileData("nothing.bin", bytes));
    // A failed read also empties the buffer, so a caller that ignores the result does not go on
    // with old bytes.
    EXPECT_TRUE(bytes.empty());
}

TEST_F(FileUtilsTest, AnOverlayStandsInForAnAssetUntilCleared) {
    FileUtils* files = FileUtils::getInstance();
    files->setOverlay("Doc_CSV/Point.csv", "edited");
    files->setOverlay("Leveljson/Level_99.json", "{}");
    EXPECT_EQ(files->getStringFromFile("Doc_CSV/Point.csv"), "edited");
    EXPECT_TRUE(files->isFileExist("Leveljson/Level_99.json")) << "an overlay needs no file";
    EXPECT_EQ(files->getStringFromFile("Leveljson/Level_99.json"), "{}");
    // Reads past FileUtils, straight from the disk, since its own read would return the overlay.
    std::ifstream disk(root + "/Doc_CSV/Point.csv");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(disk), {}), "a,b\n1,2\n")
        << "the file on disk is left alone";
    files->clearOverlay("Doc_CSV/Point.csv");
    files->clearOverlay("Leveljson/Level_99.json");
    EXPECT_EQ(files->getStringFromFile("Doc_CSV/Point.csv"), "a,b\n1,2\n");
    EXPECT_FALSE(files->isFileExist("Leveljson/Level_99.json"));
    LogCapture log;
    files->setOverlay("../outside.txt", "x");
    EXPECT_FALSE(files->isFileExist("../outside.txt")) << "a refused path is not overlaid";
}

TEST_F(FileUtilsTest, RefusesPathsThatLeaveTheAssetFolder) {
    // A file outside the root that a crafted data file might point at.
    std::ofstream(root + "/../bubble-outside.txt") << "secret";
    const char* refused[] = {"../bubble-outside.txt",
                             "Doc_CSV/../../bubble-outside.txt",
                             "/etc/passwd",
                             "..",
                             "a/..",
                             "..\\x",
                             ""};
    // The rule looks at the path as written, not at where it ends: "a/.." would stay at the root
    // and is refused all the same, as are a backslash form and the empty name.
    for (const char* path : refused) {
        // A fresh capture for each path makes sure that the log line belongs to this path and not
        // to an earlier one.
        LogCapture log;
        EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(path), "") << path;
        EXPECT_FALSE(FileUtils::getInstance()->isFileExist(path)) << path;
        EXPECT_TRUE(log.contains("refused")) << "no log line for " << path;
    }
    // This file lies beside the root, where TearDown's removal does not reach.
    std::remove((root + "/../bubble-outside.txt").c_str());
}

// Only a path part that is exactly ".." is refused; a plain search for two dots would lose these
// names.
TEST_F(FileUtilsTest, AllowsNamesThatOnlyContainDots) {
    std::ofstream(root + "/..hidden") << "x";
    std::ofstream(root + "/a..b") << "y";
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("..hidden"), "x");
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("a..b"), "y");
}

TEST_F(FileUtilsTest, AssetRootComesFromTheEnvironmentWhenNotSet) {
    setenv("BUBBLE_ASSETS", root.c_str(), 1);
    // SetUp has set a root on the current instance, so a new one is needed for the variable to
    // count.
    FileUtils::destroyInstance();
    EXPECT_EQ(FileUtils::getInstance()->getAssetRoot(), root);
    unsetenv("BUBBLE_ASSETS");
}

TEST_F(FileUtilsTest, WritablePathPrefersTheExplicitFolderThenTheEnvironment) {
    setenv("BUBBLE_DATA_DIR", (root + "/from-env").c_str(), 1);
    // The instance existed before the variable was set, so the variable must be read later than at
    // creation.
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), root + "/from-env");
    FileUtils::getInstance()->setWritablePath(root + "/explicit/");
    // The slash at the end is dropped, so callers can append "/name" to either source alike.
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), root + "/explicit");
    unsetenv("BUBBLE_DATA_DIR");
    EXPECT_EQ(access((root + "/explicit").c_str(), F_OK), 0) << "the folder is created";
}
