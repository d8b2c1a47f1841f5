#pragma once
// A test fixture that points the data folder at a new empty temporary folder,
// captures the log, and closes the settings store and removes the folder after.

#include "LogCapture.h"

#include "platform/FileUtils.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class FreshDataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        engine::SettingsStore::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(m_folder);
    }

    void TearDown() override {
        engine::SettingsStore::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath("");
        std::filesystem::remove_all(m_folder);
    }

    std::string pathOf(const std::string& name) const { return m_folder + "/" + name; }
    std::string storePath() const { return pathOf("settings.sqlite"); }

    /// Closes the store and opens it again from its file.
    engine::SettingsStore* reopen() {
        engine::SettingsStore::destroyInstance();
        return engine::SettingsStore::getInstance();
    }

    static std::vector<uint8_t> readBytes(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
    }

    static void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    /// True when some captured log line holds the text.
    bool logMentions(const std::string& text) const { return m_log.contains(text); }

    std::string m_folder;
    testing_support::LogCapture m_log; // for the fixture's whole life
    std::vector<std::string>& m_logLines = m_log.lines;
};
