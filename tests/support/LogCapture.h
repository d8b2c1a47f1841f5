#pragma once
// Collects the engine's log lines while alive (and un-silences the log);
// the previous sink comes back when it goes.

#include "core/Log.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace testing_support {

class LogCapture {
public:
    LogCapture() {
        engine::setLogQuiet(false);
        m_previous = engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(const std::string& text) const { return count({text.c_str()}) > 0; }

    /// Number of lines that contain every one of the parts.
    int count(std::initializer_list<const char*> parts) const {
        int matching = 0;
        for (const std::string& line : lines) {
            bool all = true;
            for (const char* part : parts) {
                all = all && line.find(part) != std::string::npos;
            }
            matching += all ? 1 : 0;
        }
        return matching;
    }

    std::vector<std::string> lines;

private:
    engine::LogSink m_previous;
};

} // namespace testing_support
