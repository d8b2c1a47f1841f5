#pragma once
// Shared set-up of the content data tests: an asset root, captured log lines and
// scratch folders for files written by a test.

#include "LogCapture.h"

#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace datatest {

inline std::string fixtureAssets() {
    return std::string(BUBBLE_TEST_DATA_DIR) + "/assets";
}

/// Points the asset root at the fixtures and captures every log line.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override { useAssets(fixtureAssets()); }

    void TearDown() override {
        engine::FileUtils::getInstance()->setAssetRoot("");
        for (const std::string& folder : scratchFolders) {
            std::filesystem::remove_all(folder);
        }
    }

    void useAssets(const std::string& root) {
        engine::FileUtils::getInstance()->setAssetRoot(root);
    }

    /// A new empty folder, removed after the test.
    std::string makeScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bubble-data-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        const char* made = mkdtemp(buffer.data());
        EXPECT_NE(made, nullptr);
        scratchFolders.emplace_back(made ? made : "");
        return scratchFolders.back();
    }

    /// Writes text to root/relativePath, making the folders on the way.
    static void writeFile(const std::string& root, const std::string& relativePath,
                          const std::string& text) {
        const std::filesystem::path path = std::filesystem::path(root) / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    /// Number of captured lines that contain every one of the parts.
    int countLogLines(std::initializer_list<const char*> parts) const { return m_log.count(parts); }

    testing_support::LogCapture m_log; // for the fixture's whole life
    std::vector<std::string>& logLines = m_log.lines;
    std::vector<std::string> scratchFolders;
};

} // namespace datatest
